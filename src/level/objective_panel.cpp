#include "level/objective_panel.h"

#include "level/dialog_queue.h"
#include "level/level_flow.h"
#include "platform/core/scene_object.h"

namespace zelk {

void showObjectivePanel(const ObjectRef& panel) {
  DialogRequest r;
  r.panel = panel;
  r.kind = DialogKind::Objective;
  r.show = [panel] {
    setTimeScale(kObjectiveTimeScale);
    setShown(panel, true);
  };
  // Until its turn comes the panel stays hidden: an authored-active panel would otherwise
  // stand over the dialog in front of it.
  if (DialogQueue::request(std::move(r))) return;
  DialogQueue* q = DialogQueue::Instance.get();
  if (!q || q->currentPanel() != panel.get()) setShown(panel, false);
}

void closeObjectivePanel(const ObjectRef& panel) {
  setShown(panel, false);
  setTimeScale(1);
  DialogQueue::refresh();
}

}  // namespace zelk
