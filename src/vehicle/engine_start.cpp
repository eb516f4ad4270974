#include "vehicle/engine_start.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/animator.h"

namespace zelk {

void EngineStart::bind(TypeBuilder<EngineStart>& b) {
  b.field("img", &EngineStart::img)
      .field("text", &EngineStart::text)
      .field("indicator", &EngineStart::indicator)
      .field("indicatorPressedColor", &EngineStart::indicatorPressedColor, Color::white())
      .field("CarControls", &EngineStart::CarControls)
      .method("ButtonClick", &EngineStart::ButtonClick)
      .method("IndicatorClick", &EngineStart::IndicatorClick);
}

void EngineStart::start() {
  if (Image* i = indicator.get()) i->color = kCyan;
  // The look the scene gives the button is the state the level starts in: with the engine-on
  // look (green) the driving controls show from the first frame and the first press stops the
  // engine; with any other look they stay hidden until the first press starts it.
  const Image* image = img.get();
  const bool engineOn = image && image->color == kGreen;
  if (Text* t = text.get(); t && image) t->text = engineOn ? "STOP" : "START";
  if (SceneObject* c = CarControls.get()) c->setActive(engineOn);
}

void EngineStart::ButtonClick() {
  // The button's own attention animation stops for good at the first press.
  if (auto* anim = object().getComponent<Animator>(); anim && anim->isActiveAndEnabled()) anim->setEnabled(false);
  Image* image = img.get();
  if (!image) {
    logError("EngineStart on \"", object().name(), "\": no img set");
    return;
  }
  const bool engineOn = image->color == kGreen;
  image->color = engineOn ? kRed : kGreen;
  if (Text* t = text.get()) t->text = engineOn ? "START" : "STOP";
  if (SceneObject* c = CarControls.get()) c->setActive(!engineOn);
}

void EngineStart::IndicatorClick() {
  Image* i = indicator.get();
  if (!i) return;
  i->color = i->color == kCyan ? indicatorPressedColor : kCyan;
}

}  // namespace zelk
