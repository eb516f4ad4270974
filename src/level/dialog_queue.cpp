#include "level/dialog_queue.h"

#include <algorithm>
#include <cmath>

#include "level/exit_dialog.h"
#include "level/game_controller.h"
#include "level/gameplay_controller.h"
#include "level/gameplay_screens_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "ui_anim/panel_switch.h"

namespace zelk {

SceneInstance<DialogQueue> DialogQueue::Instance;

namespace {

// A panel on its way out (fading after its hide) is closed already: the next dialog shows
// under its fade.
bool isOpen(const SceneObject* o) { return o && o->activeSelf() && !closingByHide(*o); }

void showDirectly(const DialogRequest& r) {
  if (r.show) r.show();
  else if (SceneObject* p = r.panel.get()) p->setActive(true);
}

// Where `o` stands (or would stand, when it is hidden) on the screen, in pixels: from its last
// layout while it is shown, else placed in its parent's last layout by its own anchors (its
// scale and rotation left out). Nullopt when neither has been laid out.
std::optional<Rect> screenBox(SceneObject& o) {
  auto* rt = o.getComponent<RectTransform>();
  if (!rt) return std::nullopt;
  if (o.activeInHierarchy() && rt->laidOut()) return rt->screenBounds();
  SceneObject* parent = o.parent();
  auto* prt = parent ? parent->getComponent<RectTransform>() : nullptr;
  if (!prt || !prt->laidOut()) return std::nullopt;
  const Rect& p = prt->rect();
  const Vec2 lo{p.x + rt->anchorMin.x * p.width, p.y + rt->anchorMin.y * p.height};
  const Vec2 hi{p.x + rt->anchorMax.x * p.width, p.y + rt->anchorMax.y * p.height};
  const Vec2 size{hi.x - lo.x + rt->sizeDelta.x, hi.y - lo.y + rt->sizeDelta.y};
  const Vec2 pivotAt{lo.x + (hi.x - lo.x) * rt->pivot.x + rt->anchoredPosition.x,
                     lo.y + (hi.y - lo.y) * rt->pivot.y + rt->anchoredPosition.y};
  const Vec2 a = prt->screenPoint({pivotAt.x - rt->pivot.x * size.x, pivotAt.y - rt->pivot.y * size.y});
  const Vec2 b = prt->screenPoint({pivotAt.x + (1 - rt->pivot.x) * size.x, pivotAt.y + (1 - rt->pivot.y) * size.y});
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool meet(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

void DialogQueue::awake() { Instance.set(this); }
void DialogQueue::onDestroy() { Instance.clear(this); }

DialogQueue& DialogQueue::ensureOn(SceneObject& owner) {
  if (auto* q = owner.getComponent<DialogQueue>()) return *q;
  return *owner.addComponent<DialogQueue>();
}

const SceneObject* DialogQueue::currentPanel() const { return current_ ? current_->request.panel.get() : nullptr; }

bool DialogQueue::applies(const Entry& e) const {
  if (!e.request.panel.get()) return false;
  if (e.expiresAt > 0 && engine().time().frameTime() > e.expiresAt) return false;
  return !e.request.stillApplies || e.request.stillApplies();
}

bool DialogQueue::queued(const SceneObject* panel) const {
  if (current_ && current_->request.panel.get() == panel) return true;
  return std::any_of(waiting_.begin(), waiting_.end(),
                     [&](const Entry& e) { return e.request.panel.get() == panel; });
}

bool DialogQueue::resultOpen() const {
  const auto panels = resultPanels();
  return std::any_of(panels.begin(), panels.end(), isOpen);
}

bool DialogQueue::interruptionOpen() const {
  return std::any_of(interruptions_.begin(), interruptions_.end(),
                     [](const WatchedPanel& w) { return w.open && w.seenClosed; });
}

bool DialogQueue::anythingUp() const {
  return (current_ && isOpen(current_->request.panel.get())) || resultOpen() || interruptionOpen();
}

bool DialogQueue::request(DialogRequest r) {
  DialogQueue* q = Instance.get();
  if (!q) {
    if (r.stillApplies && !r.stillApplies()) return false;
    showDirectly(r);
    return true;
  }
  SceneObject* panel = r.panel.get();
  if (!panel) {
    logWarning("DialogQueue: a dialog without a panel was asked for; nothing shown");
    return false;
  }
  q->settle();
  if (q->queued(panel)) return false;  // a help asked for again waits once
  Entry e{std::move(r), 0};
  if (e.request.expiresAfter > 0) e.expiresAt = q->engine().time().frameTime() + e.request.expiresAfter;
  if (q->resultOpen() || !q->applies(e)) return false;  // the level is over, or it is not due
  // An objective goes before a help that is already up: the help comes back after it.
  if (q->current_ && q->current_->request.kind < e.request.kind) q->pushBackCurrent();
  // In its place in the queue: a dialog that was waiting already goes first.
  q->enqueue(std::move(e));
  if (!q->current_ && !q->interruptionOpen()) q->showNext();
  q->applyTexts();
  return q->currentPanel() == panel;
}

void DialogQueue::enqueue(Entry e) {
  // Objectives before helps; within a kind, in the order asked.
  auto at = std::find_if(waiting_.begin(), waiting_.end(),
                         [&](const Entry& w) { return w.request.kind < e.request.kind; });
  waiting_.insert(at, std::move(e));
}

void DialogQueue::showEntry(Entry e) {
  current_ = std::move(e);
  showDirectly(current_->request);
  if (!isOpen(current_->request.panel.get())) {
    logWarning("DialogQueue: ", current_->request.panel->path(), " did not show; skipped");
    current_.reset();
  }
  applyTexts();
}

void DialogQueue::pushBackCurrent() {
  if (!current_) return;
  Entry e = std::move(*current_);
  current_.reset();
  if (SceneObject* p = e.request.panel.get()) p->setActive(false);
  // First of its kind: it was up, so it comes back before the ones that were waiting.
  auto at = std::find_if(waiting_.begin(), waiting_.end(),
                         [&](const Entry& w) { return w.request.kind <= e.request.kind; });
  waiting_.insert(at, std::move(e));
}

void DialogQueue::dropHelps() {
  if (current_) {
    if (SceneObject* p = current_->request.panel.get()) p->setActive(false);
    current_.reset();
  }
  waiting_.clear();
}

void DialogQueue::showNext() {
  while (!current_ && !waiting_.empty()) {
    Entry e = std::move(waiting_.front());
    waiting_.pop_front();
    if (applies(e)) showEntry(std::move(e));
  }
}

// The level's result panels: once one is up, the level is over and helps no longer matter.
DialogQueue::PanelList DialogQueue::resultPanels() {
  PanelList out;
  if (GameController* g = GameController::Instance.get()) {
    out.add(g->gameCompleteScreen.get());
    out.add(g->gameFailedScreen.get());
  }
  if (GameplayScreensHandler* h = GameplayScreensHandler::Instance.get()) {
    out.add(h->GCScreen.get());
    out.add(h->GFScreen.get());
    out.add(h->RandomCardScreen.get());
  }
  return out;
}

DialogQueue::PanelList DialogQueue::interruptionPanels() const {
  PanelList out;
  if (GameController* g = GameController::Instance.get()) {
    out.add(g->gamePauseScreen.get());
    out.add(g->gameSettingScreen.get());
    out.add(g->lackCoinsDialog.get());
  }
  if (GameplayScreensHandler* h = GameplayScreensHandler::Instance.get()) out.add(h->PauseScreen.get());
  if (GameplayController* g = mission_.get()) out.add(g->vehicleSelection.get());
  if (GamePlaySceneBackHandler* b = backKey_.get()) out.add(b->ExitDialogueInstance.get());
  return out;
}

void DialogQueue::watchLevelPanels() {
  const bool firstLook = !watchedOnce_;
  watchedOnce_ = true;
  if (firstLook) {
    // Looked up once: every object of the scene exists by the first frame's end.
    mission_ = engine().findObjectOfType<GameplayController>();
    backKey_ = engine().findObjectOfType<GamePlaySceneBackHandler>();
  }
  for (SceneObject* p : interruptionPanels()) {
    // By handle: the panel is live, so its handle names it exactly, and no reference is resolved.
    auto w = std::find_if(interruptions_.begin(), interruptions_.end(),
                          [&](const WatchedPanel& x) { return x.panel.handle() == p->handle(); });
    const bool open = isOpen(p);
    if (w == interruptions_.end()) {
      // Panels present when the level starts count once they have been closed; one that appears
      // later (the exit dialog, made when asked for) counts at once.
      interruptions_.push_back({ObjectRef(p), !firstLook || !open, false});
      w = interruptions_.end() - 1;
    }
    if (open && !w->open && w->seenClosed) pushBackCurrent();
    w->open = open;
    if (!open) w->seenClosed = true;
  }
  std::erase_if(interruptions_, [](const WatchedPanel& x) { return !x.panel.get(); });
}

void DialogQueue::settle() {
  if (current_ && !isOpen(current_->request.panel.get())) current_.reset();
}

void DialogQueue::lateUpdate() {
  watchLevelPanels();
  // Asked once: dropping the helps and settling touch only the queue's own panels.
  const bool over = resultOpen();
  if (over) dropHelps();
  settle();
  if (!current_ && !over && !interruptionOpen()) showNext();
  applyTexts();
}

void DialogQueue::refresh() {
  DialogQueue* q = Instance.get();
  if (!q) return;
  q->settle();
  if (!q->current_ && !q->resultOpen() && !q->interruptionOpen()) q->showNext();
  q->applyTexts();
}

void DialogQueue::showText(const ObjectRef& text, bool wanted) {
  SceneObject* o = text.get();
  if (!o) return;
  DialogQueue* q = Instance.get();
  if (!q) {
    o->setActive(wanted);
    return;
  }
  auto t = std::find_if(q->texts_.begin(), q->texts_.end(), [&](const HudText& h) { return h.text.get() == o; });
  if (t == q->texts_.end()) q->texts_.push_back({text, wanted});
  else t->wanted = wanted;
  q->applyTexts();
}

DialogQueue::PanelList DialogQueue::panelsUp() const {
  PanelList up;
  if (current_)
    if (SceneObject* p = current_->request.panel.get(); isOpen(p)) up.add(p);
  for (SceneObject* p : resultPanels())
    if (isOpen(p)) up.add(p);
  for (const WatchedPanel& w : interruptions_)
    if (w.open && w.seenClosed) up.add(w.panel.get());
  return up;
}

void DialogQueue::applyTexts() {
  settle();
  std::erase_if(texts_, [](const HudText& t) { return !t.text.get(); });
  const PanelList up = panelsUp();
  for (const HudText& t : texts_) {
    SceneObject& text = *t.text;
    bool clear = true;
    if (t.wanted && !up.empty()) {
      // A text beside a dialog shows; one the dialog would cover, or whose place is not known
      // yet, waits.
      const auto box = screenBox(text);
      for (SceneObject* panel : up) {
        const auto covered = box ? screenBox(*panel) : std::nullopt;
        if (!covered || meet(*box, *covered)) clear = false;
      }
    }
    text.setActive(t.wanted && clear);
  }
}

bool dialogOrPanelUp() {
  if (DialogQueue* q = DialogQueue::Instance.get()) return q->anythingUp();
  return false;
}

}  // namespace zelk
