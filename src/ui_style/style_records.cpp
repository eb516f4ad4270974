/*
 * Declares the fields and defaults of each style record kind to a RecordBuilder, names the kinds,
 * and loads the stock click sound into the input field and scroll view records. Each bind starts
 * with the helper of its base: bindGraphic for text and image, bindSelectable for the interactive
 * kinds, bindComponent for scroll view and placement. The first two helpers call bindComponent
 * themselves, so the kind, name and foldout fields come first in every style record. Defaults
 * mostly repeat the member initialisers in the header and have to be changed together with them.
 */
#include "ui_style/style_records.h"

#include "platform/core/assets.h"

namespace zelk {

namespace {
// The same two constants exist in style_effects.cpp; both pairs sit in unnamed namespaces, so each
// source file has its own and a new path must be entered in both.
constexpr const char* kDefaultClickClip = "Sounds/Effects/Clicks/ClickSound";
constexpr const char* kEffectsMixerGroup = "Sounds/AudioMixer/Music:Effects";

// Does the same loads as ZELKUISoundEffectSelectable::LoadFiles but writes no log line. It touches
// only Clip and Mixer, so the caller's `enabled`, PlayOnCreate and volume survive.
void loadDefaultSound(ZELKUISoundEffectSource& s) {
  // The reference takes the path first and the loaded asset second, so the path is recorded
  // together with the asset.
  s.Clip = {kDefaultClickClip, Assets::load<AudioClip>(kDefaultClickClip)};
  s.Mixer = {kEffectsMixerGroup, Assets::load<AudioMixerGroup>(kEffectsMixerGroup)};
}
}  // namespace

const char* uiComponentTypeName(int type) {
  // Indexed by UIComponentType, so the order must be that of the enumeration: 0 gives "Placement",
  // 7 gives "DropDown", 9 gives "ScrollView". The array takes its size from this list; a new kind
  // without a name here would pass the check below and read past the end.
  static constexpr const char* names[] = {"Placement", "Text",      "Image",    "Button",     "Toggle",
                                          "Slider",    "ScrollBar", "DropDown", "InputField", "ScrollView"};
  // The range test runs before the index, so -1 and UIComponentType_Count (10) both give "?".
  return type >= 0 && type < UIComponentType_Count ? names[type] : "?";
}

void ColorBlockRecord::bind(RecordBuilder<ColorBlockRecord>& b) {
  // The colour defaults are read from a default-constructed record, so the header stays their only
  // source. The multiplier and the fade duration are written out again below and need changing in
  // both places.
  const ColorBlockRecord d;
  b.field("normalColor", &ColorBlockRecord::normalColor, d.normalColor)
      .field("highlightedColor", &ColorBlockRecord::highlightedColor, d.highlightedColor)
      .field("pressedColor", &ColorBlockRecord::pressedColor, d.pressedColor)
      .field("selectedColor", &ColorBlockRecord::selectedColor, d.selectedColor)
      .field("disabledColor", &ColorBlockRecord::disabledColor, d.disabledColor)
      .field("colorMultiplier", &ColorBlockRecord::colorMultiplier, 1.0f)
      .field("fadeDuration", &ColorBlockRecord::fadeDuration, 0.1f);
}

void ZELKUIStyleComponentText::bind(RecordBuilder<ZELKUIStyleComponentText>& b) {
  using T = ZELKUIStyleComponentText;
  // The colour default is the dark grey that the named constructor sets, not the white of the
  // default constructor.
  bindGraphic(b, UIComponentType_Text, kDarkTextColor);
  // Most properties here are paired with a `_sync` switch that starts on. MinSize and MaxSize, at
  // the end, have no switch of their own.
  b.field("font", &T::font, std::string())
      .field("font_sync", &T::font_sync, true)
      .field("fontStyle", &T::fontStyle, 0)
      .field("fontStyle_sync", &T::fontStyle_sync, true)
      .field("FontSize", &T::FontSize, 14)
      .field("FontSize_sync", &T::FontSize_sync, true)
      .field("lineSpacing", &T::lineSpacing, 1.0f)
      .field("lineSpacing_sync", &T::lineSpacing_sync, true)
      .field("RichText", &T::RichText, true)
      .field("RichText_sync", &T::RichText_sync, true)
      .field("Alignment", &T::Alignment, 0)
      .field("Alignment_sync", &T::Alignment_sync, true)
      .field("alignByGeometry", &T::alignByGeometry, false)
      .field("alignByGeometry_sync", &T::alignByGeometry_sync, true)
      .field("HorizontalOverflow", &T::HorizontalOverflow, 0)
      .field("HorizontalOverflow_sync", &T::HorizontalOverflow_sync, true)
      .field("VerticalOverflow", &T::VerticalOverflow, 0)
      .field("VerticalOverflow_sync", &T::VerticalOverflow_sync, true)
      .field("BestFit", &T::BestFit, false)
      .field("BestFit_sync", &T::BestFit_sync, true)
      .field("MinSize", &T::MinSize, 1)
      .field("MaxSize", &T::MaxSize, 1);
}

void ZELKUIStyleComponentImage::bind(RecordBuilder<ZELKUIStyleComponentImage>& b) {
  using I = ZELKUIStyleComponentImage;
  // White matches a record made with a name; a default-constructed image record has a fully
  // transparent colour instead.
  bindGraphic(b, UIComponentType_Image, Color::white());
  // `type` here is a different field from the `Type` added by bindComponent: the names differ only
  // in case, and `Type` holds the kind of the record. From UseSpriteMesh on, the fields have no
  // switch of their own.
  b.field("sourceImage", &I::sourceImage)
      .field("sourceImage_sync", &I::sourceImage_sync, true)
      .field("type_sync", &I::type_sync, true)
      .field("type", &I::type, 0)
      .field("UseSpriteMesh", &I::UseSpriteMesh, false)
      .field("PreserveAspect", &I::PreserveAspect, false)
      .field("FillCenter", &I::FillCenter, true)
      .field("fillMethod", &I::fillMethod, 4)
      .field("fillOrigin", &I::fillOrigin, 0)
      .field("fillAmount", &I::fillAmount, 1.0f)
      .field("clockWise", &I::clockWise, true);
}

void ZELKUIStyleComponentToggle::bind(RecordBuilder<ZELKUIStyleComponentToggle>& b) {
  // Adds the common fields first and then the transition, colour block, sprites, triggers,
  // animator and sound shared by the interactive kinds.
  bindSelectable(b, UIComponentType_Toggle);
  b.field("toggleTransition", &ZELKUIStyleComponentToggle::toggleTransition, 1)
      .field("toggleTransition_sync", &ZELKUIStyleComponentToggle::toggleTransition_sync, true);
}

void ZELKUIStyleComponentSlider::bind(RecordBuilder<ZELKUIStyleComponentSlider>& b) {
  using S = ZELKUIStyleComponentSlider;
  bindSelectable(b, UIComponentType_Slider);
  // The default value 0 is the lower end of the default range 0 to 1, so a change to MinValue's
  // default should take `value` into account.
  b.field("direction_sync", &S::direction_sync, true)
      .field("MinValue_sync", &S::MinValue_sync, true)
      .field("MinValue", &S::MinValue, 0.0f)
      .field("MaxValue_sync", &S::MaxValue_sync, true)
      .field("MaxValue", &S::MaxValue, 1.0f)
      .field("WholeNumbers_sync", &S::WholeNumbers_sync, true)
      .field("WholeNumbers", &S::WholeNumbers, false)
      .field("value_sync", &S::value_sync, true)
      .field("value", &S::value, 0.0f)
      .field("direction", &S::direction, 0);
}

void ZELKUIStyleComponentScrollBar::bind(RecordBuilder<ZELKUIStyleComponentScrollBar>& b) {
  using S = ZELKUIStyleComponentScrollBar;
  bindSelectable(b, UIComponentType_ScrollBar);
  // Unlike the slider there are no minimum and maximum fields; `Size` and `NoofSteps` take their
  // place.
  b.field("direction_sync", &S::direction_sync, true)
      .field("direction", &S::direction, 0)
      .field("value_sync", &S::value_sync, true)
      .field("value", &S::value, 0.0f)
      .field("Size_sync", &S::Size_sync, true)
      .field("Size", &S::Size, 0.2f)
      .field("NoofSteps_sync", &S::NoofSteps_sync, true)
      .field("NoofSteps", &S::NoofSteps, 0);
}

void ZELKUIStyleComponentDropDown::bind(RecordBuilder<ZELKUIStyleComponentDropDown>& b) {
  using D = ZELKUIStyleComponentDropDown;
  bindSelectable(b, UIComponentType_DropDown);
  // The switch is spelled `Value_sync` with a capital, while the field it belongs to is `value`.
  // Both quoted names keep the spelling of their members.
  b.field("Value_sync", &D::Value_sync, true)
      .field("optionsList_sync", &D::optionsList_sync, true)
      .field("optionsList_Foldout", &D::optionsList_Foldout, false)
      .field("optionsList", &D::optionsList, defaultOptions())
      .field("value", &D::value, 0);
}

void ZELKUIStyleComponentInputField::bind(RecordBuilder<ZELKUIStyleComponentInputField>& b) {
  using F = ZELKUIStyleComponentInputField;
  bindSelectable(b, UIComponentType_InputField);
  // Each property has its own switch, all on by default. `inputType` is the one integer
  // enumeration here that starts at 1 instead of 0.
  b.field("Text_sync", &F::Text_sync, true)
      .field("Text", &F::Text, std::string())
      .field("characterLimit_sync", &F::characterLimit_sync, true)
      .field("characterLimit", &F::characterLimit, 0)
      .field("contentType_sync", &F::contentType_sync, true)
      .field("contentType", &F::contentType, 0)
      .field("lineType_sync", &F::lineType_sync, true)
      .field("lineType", &F::lineType, 0)
      .field("inputType_sync", &F::inputType_sync, true)
      .field("inputType", &F::inputType, 1)
      .field("keyBoardType_sync", &F::keyBoardType_sync, true)
      .field("keyBoardType", &F::keyBoardType, 0)
      .field("CharacterValidation_sync", &F::CharacterValidation_sync, true)
      .field("CharacterValidation", &F::CharacterValidation, 0)
      .field("CaretBlinkRate_sync", &F::CaretBlinkRate_sync, true)
      .field("CaretBlinkRate", &F::CaretBlinkRate, 0.85f)
      .field("CaretWidth_sync", &F::CaretWidth_sync, true)
      .field("CaretWidth", &F::CaretWidth, 1)
      .field("CustomCaretColor_sync", &F::CustomCaretColor_sync, true)
      .field("CustomCaretColor", &F::CustomCaretColor, false)
      .field("CaretColor_sync", &F::CaretColor_sync, true)
      .field("CaretColor", &F::CaretColor, kDarkTextColor)
      .field("SelectionColor_sync", &F::SelectionColor_sync, true)
      .field("SelectionColor", &F::SelectionColor, Color{168 / 255.0f, 206 / 255.0f, 1, 1})
      .field("HideMobileInput_sync", &F::HideMobileInput_sync, true)
      .field("HideMobileInput", &F::HideMobileInput, false)
      .field("Readonly_sync", &F::Readonly_sync, true)
      .field("Readonly", &F::Readonly, false)
      .field("onEndEdit", &F::onEndEdit, ZELKUISoundEffectSource::nested());
}

// Fills only the end-of-edit sound. The inherited `Sound` record has a LoadFiles of its own, which
// is not called from here, so a caller that wants both sounds calls both.
void ZELKUIStyleComponentInputField::LoadFiles() { loadDefaultSound(onEndEdit); }

void ZELKUIStyleComponentScrollView::bind(RecordBuilder<ZELKUIStyleComponentScrollView>& b) {
  using V = ZELKUIStyleComponentScrollView;
  // A scroll view is not a selectable record, so it gets only the common fields here and no
  // transition, colours or `Sound`.
  bindComponent(b, UIComponentType_ScrollView);
  // elasticity, DecelerationRate and the two scrollbar spacings have no `_sync` field of their
  // own. The sound at the end defaults to nested(), which keeps PlayOnCreate false.
  b.field("Horizontal", &V::Horizontal, true)
      .field("Horizontal_sync", &V::Horizontal_sync, true)
      .field("Vertical", &V::Vertical, true)
      .field("Vertical_sync", &V::Vertical_sync, true)
      .field("movementType", &V::movementType, 1)
      .field("movementType_sync", &V::movementType_sync, true)
      .field("elasticity", &V::elasticity, 0.1f)
      .field("Inertia", &V::Inertia, true)
      .field("Inertia_sync", &V::Inertia_sync, true)
      .field("DecelerationRate", &V::DecelerationRate, 0.135f)
      .field("ScrollSensativity", &V::ScrollSensativity, 1.0f)
      .field("ScrollSensativity_sync", &V::ScrollSensativity_sync, true)
      .field("HorizontalScrollbarVisibility", &V::HorizontalScrollbarVisibility, 2)
      .field("HorizontalScrollbarVisibility_sync", &V::HorizontalScrollbarVisibility_sync, true)
      .field("HorizontalScrollbarSpacing", &V::HorizontalScrollbarSpacing, -3.0f)
      .field("VerticalScrollbarVisibility", &V::VerticalScrollbarVisibility, 2)
      .field("VerticalScrollbarVisibility_sync", &V::VerticalScrollbarVisibility_sync, true)
      .field("VerticalScrollbarSpacing", &V::VerticalScrollbarSpacing, -3.0f)
      .field("onValueChange", &V::onValueChange, ZELKUISoundEffectSource::nested());
}

// Sets the clip and mixer of the value-change sound, the only sound record a scroll view has; its
// `enabled` flag is left alone.
void ZELKUIStyleComponentScrollView::LoadFiles() { loadDefaultSound(onValueChange); }

void ZELKUIStyleComponentPlacement::bind(RecordBuilder<ZELKUIStyleComponentPlacement>& b) {
  using P = ZELKUIStyleComponentPlacement;
  bindComponent(b, UIComponentType_Placement);
  // Here the switches default to false, against true in the other kinds. The member initialisers
  // say false as well, and both must agree for a new record to leave elements where they are.
  b.field("localPosition", &P::localPosition, Vec3{})
      .field("localPosition_sync", &P::localPosition_sync, false)
      .field("size", &P::size, Vec2{160, 40})
      .field("size_sync", &P::size_sync, false)
      .field("pivot", &P::pivot, Vec2{0.5f, 0.5f})
      .field("pivot_sync", &P::pivot_sync, false)
      .field("localRotation", &P::localRotation, Vec3{})
      .field("localRotation_sync", &P::localRotation_sync, false)
      .field("localScale", &P::localScale, Vec3{1, 1, 1})
      .field("localScale_sync", &P::localScale_sync, false);
}

}  // namespace zelk
