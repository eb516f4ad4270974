#pragma once
// One dialog at a time in a level. The objective panel, tutorial tips and helps ask the scene's
// `DialogQueue` to be shown instead of showing themselves: a request shows at once when nothing
// is up, else it waits its turn (objectives before helps, then in the order asked). A request
// for a panel that is already up or waiting is ignored, and a waiting request that no longer
// applies (its check fails, its panel or owner has gone, or it expired) is dropped unshown.
//
// The queue notices closing by itself: once the current dialog's panel is hidden (by its OK
// button, its owner or a scene wiring), the next one shows. The level's own panels are watched
// as well: a result (completion, failure, card gift) closes the current dialog and drops every
// waiting help; a panel the player opens over play (pause, settings, exit dialog) hides the
// current dialog and shows it again once that panel has closed.
//
// Short HUD texts (hazard warnings, the message after a reset) say through `showText` whether
// they want to show; while a dialog or level panel is up they show only where it does not cover
// them on the screen.
//
// A level controller adds the queue to its own object; a scene without one shows every request
// at once.
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "level/scene_instance.h"
#include "platform/core/component.h"

namespace zelk {

class GameplayController;
class GamePlaySceneBackHandler;

enum class DialogKind { Help, Objective };

struct DialogRequest {
  ObjectRef panel;
  DialogKind kind = DialogKind::Help;
  // Shows the panel and sets what it needs (a time scale); null: activates `panel`.
  std::function<void()> show;
  // Asked before a waiting request shows; false drops it. Null: always applies.
  std::function<bool()> stillApplies;
  // Game seconds after the request within which it may still show; 0: no limit.
  float expiresAfter = 0;
};

class DialogQueue : public Component {
  ZELK_COMPONENT(DialogQueue)
 public:
  static SceneInstance<DialogQueue> Instance;

  void awake() override;
  void onDestroy() override;
  void lateUpdate() override;

  // Shows `r` now or queues it; true when it was shown now. Without a queue in the scene the
  // request is shown at once (when it applies).
  static bool request(DialogRequest r);
  // Says whether the HUD text `text` wants to show; it shows where no dialog covers it.
  static void showText(const ObjectRef& text, bool wanted);
  // A dialog was closed by its owner: the next one and the held-back texts show at once, not
  // only at the end of the frame.
  static void refresh();
  // The queue of `owner`'s object, added when it has none.
  static DialogQueue& ensureOn(SceneObject& owner);

  // A queued dialog, an objective or help, is up now.
  bool dialogShown() const { return current_.has_value(); }
  const SceneObject* currentPanel() const;
  size_t waiting() const { return waiting_.size(); }
  // A dialog, a result or a panel the player opened is up.
  bool anythingUp() const;

  static void bind(TypeBuilder<DialogQueue>&) {}

 private:
  struct Entry {
    DialogRequest request;
    double expiresAt = 0;  // game time; 0: never
  };
  struct WatchedPanel {
    ObjectRef panel;
    bool seenClosed = false;  // a panel open since the scene was made is not counted until it closes
    bool open = false;
  };
  struct HudText {
    ObjectRef text;
    bool wanted = false;
  };

  void settle();  // forgets the current dialog once its panel has been hidden
  bool applies(const Entry& e) const;
  bool queued(const SceneObject* panel) const;
  void enqueue(Entry e);
  void showEntry(Entry e);
  void pushBackCurrent();
  void dropHelps();
  void showNext();
  void watchLevelPanels();
  void applyTexts();
  bool resultOpen() const;
  bool interruptionOpen() const;
  // A few panels, asked for every frame: kept on the stack, no heap allocation.
  struct PanelList {
    std::array<SceneObject*, 12> items{};
    size_t count = 0;
    void add(SceneObject* p) {
      if (p && count < items.size()) items[count++] = p;
    }
    SceneObject* const* begin() const { return items.data(); }
    SceneObject* const* end() const { return items.data() + count; }
    bool empty() const { return count == 0; }
  };
  static PanelList resultPanels();
  // Panels the player opens over play and closes again (pause, settings, exit dialog...).
  PanelList interruptionPanels() const;
  PanelList panelsUp() const;

  std::optional<Entry> current_;
  std::deque<Entry> waiting_;
  std::vector<WatchedPanel> interruptions_;
  std::vector<HudText> texts_;
  Ref<GameplayController> mission_;
  Ref<GamePlaySceneBackHandler> backKey_;
  bool watchedOnce_ = false;  // the level's panels have been looked at once
};

// True while a queued dialog or one of the level's own panels is up.
bool dialogOrPanelUp();

}  // namespace zelk
