/*
 * Defines the data held by one style of each UI element kind, as plain structs with their starting
 * values. The common base carries the kind and the name; a graphic layer adds colour and visual
 * effects for text and image, and a selectable layer adds transitions, an animator and a sound for
 * the interactive kinds. Constructors stamp the kind into `Type`, and the static bind functions
 * describe the fields to a RecordBuilder, each layer's helper calling the one below it. A new
 * field therefore needs both a member and a line in the matching bind.
 */
#pragma once
// Style records: the look of one kind of UI element, one ordered list per kind in a theme asset
// (zelk_ui_style.h). Every field whose name ends in `_sync` switches the property it names: on,
// the style application copies it onto the element; off, the element keeps its own value.
// Enumerations are stored as the integers of the element's own enumerations (selectable.h,
// text_layout.h, image.h, slider.h, input_field.h, scroll_rect.h).
#include <string>
#include <vector>

#include "platform/ui/sprite.h"
#include "ui_style/style_effects.h"

namespace zelk {

// The numbers are written into records through `Type` and also index the table in
// uiComponentTypeName, so inserting or reordering a kind changes the meaning of existing values
// and must be matched there.
enum UIComponentType : int {
  UIComponentType_Placement, UIComponentType_Text, UIComponentType_Image, UIComponentType_Button,
  UIComponentType_Toggle, UIComponentType_Slider, UIComponentType_ScrollBar, UIComponentType_DropDown,
  // UIComponentType_Count must stay last: it is the number of kinds (10), not a kind itself.
  UIComponentType_InputField, UIComponentType_ScrollView, UIComponentType_Count
};
const char* uiComponentTypeName(int type);  // "Placement" .. "ScrollView", "?" out of range

// Common head of every style record. It has no virtual functions; code holding a base reference
// can tell the kind only from `Type`.
struct ZELKUIStyleComponent {
  // The initial 0 equals UIComponentType_Placement, so each derived constructor has to set its own
  // kind.
  int Type = 0;  // UIComponentType
  std::string stylename = "New Style";
  // Spelled `foldout` here but `foldOut` in the effect records; the bound names keep that
  // difference.
  bool foldout = true;
  template <class R>
  static void bindComponent(RecordBuilder<R>& b, int type) {
    // A pointer to a base member has the base as its class, even when written through R.
    // inherited<R> converts it so that it fits a builder for R. The default of `Type` comes from
    // the caller because it differs by kind.
    b.field("Type", inherited<R>(&ZELKUIStyleComponent::Type), type)
        .field("stylename", inherited<R>(&ZELKUIStyleComponent::stylename), std::string("New Style"))
        .field("foldout", inherited<R>(&ZELKUIStyleComponent::foldout), true);
  }
};

// Adds what text and image have in common. The colour, ray cast and material properties have
// `_sync` switches, whereas each effect record below carries its own `enabled` flag, which starts
// false.
struct ZELKUIStyleComponentGraphic : ZELKUIStyleComponent {
  bool color_sync = true;
  // Starting value for both kinds; the constructors of the text record and the default constructor
  // of the image record overwrite it, since their bodies run after this initialiser.
  zelk::Color color = Color::white();
  bool RayCastTarget_sync = true;
  bool RayCastTarget = true;
  std::string material;  // stored only
  bool material_sync = true;
  ZELKUIStyleEffectOutline OutlineEffect;
  ZELKUIStyleEffectShadow ShadowEffect;
  ZELKUIStyleEffectGradient GradientEffect;
  ZELKUIStyleEffectShiny ShinyEffect;
  ZELKUIStyleEffectSoftShadow SoftShadow;
  template <class R>
  static void bindGraphic(RecordBuilder<R>& b, int type, zelk::Color colorDefault) {
    using G = ZELKUIStyleComponentGraphic;
    // Must name the derived kind, passed in as `type`, because this layer has no kind of its own.
    bindComponent(b, type);
    // colorDefault is a parameter because text and image differ: dark grey for text, white for
    // image. The effect records are bound without an explicit default.
    b.field("color_sync", inherited<R>(&G::color_sync), true)
        .field("color", inherited<R>(&G::color), colorDefault)
        .field("RayCastTarget_sync", inherited<R>(&G::RayCastTarget_sync), true)
        .field("RayCastTarget", inherited<R>(&G::RayCastTarget), true)
        .field("material", inherited<R>(&G::material), std::string())
        .field("material_sync", inherited<R>(&G::material_sync), true)
        .field("OutlineEffect", inherited<R>(&G::OutlineEffect))
        .field("ShadowEffect", inherited<R>(&G::ShadowEffect))
        .field("GradientEffect", inherited<R>(&G::GradientEffect))
        .field("ShinyEffect", inherited<R>(&G::ShinyEffect))
        .field("SoftShadow", inherited<R>(&G::SoftShadow));
  }
};

// Each channel is 50 / 255, about 0.196. The divisor has to be a float, since 50 / 255 in integers
// would be 0. It also serves as the default caret colour of input fields.
inline constexpr zelk::Color kDarkTextColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};

struct ZELKUIStyleComponentText : ZELKUIStyleComponentGraphic {
  // The named constructor runs first and sets dark grey, then this body replaces it with white. So
  // ZELKUIStyleComponentText() is white while ZELKUIStyleComponentText("Title") is dark, even
  // though both are text records.
  ZELKUIStyleComponentText() : ZELKUIStyleComponentText("New Style") { color = Color::white(); }
  // Type, stylename and color belong to base classes, so they are assigned in the body and cannot
  // stand in the initialiser list.
  explicit ZELKUIStyleComponentText(std::string name) {
    Type = UIComponentType_Text;
    stylename = std::move(name);
    color = kDarkTextColor;
  }
  std::string font;  // resource path of a .ttf; empty: none
  bool font_sync = true;
  int fontStyle = 0;
  bool fontStyle_sync = true;
  int FontSize = 14;
  bool FontSize_sync = true;
  float lineSpacing = 1;
  bool lineSpacing_sync = true;
  bool RichText = true;
  bool RichText_sync = true;
  int Alignment = 0;
  bool Alignment_sync = true;
  bool alignByGeometry = false;
  bool alignByGeometry_sync = true;
  int HorizontalOverflow = 0;
  bool HorizontalOverflow_sync = true;
  int VerticalOverflow = 0;
  bool VerticalOverflow_sync = true;
  bool BestFit = false;
  bool BestFit_sync = true;
  // One pair of limits without switches of their own, next to BestFit, which has one.
  int MinSize = 1, MaxSize = 1;
  void LoadFont() {}
  static void bind(RecordBuilder<ZELKUIStyleComponentText>& b);
};

struct ZELKUIStyleComponentImage : ZELKUIStyleComponentGraphic {
  // Delegates for the kind and name and then makes the colour fully transparent. A record made
  // with a name keeps the white of the graphic base.
  ZELKUIStyleComponentImage() : ZELKUIStyleComponentImage("New Style") { color = {0, 0, 0, 0}; }
  explicit ZELKUIStyleComponentImage(std::string name) {
    Type = UIComponentType_Image;
    stylename = std::move(name);
  }
  Sprite sourceImage;
  bool sourceImage_sync = true;
  bool type_sync = true;
  // Not the record kind, which is the inherited `Type`; the two names differ only in the first
  // letter.
  int type = 0;
  bool UseSpriteMesh = false, PreserveAspect = false, FillCenter = true;
  int fillMethod = 4;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool clockWise = true;  // stored only
  static void bind(RecordBuilder<ZELKUIStyleComponentImage>& b);
};

// Nested in each selectable record. ColorBlockRecord::bind builds a default instance to obtain its
// colour defaults, so the colours need editing only here.
struct ColorBlockRecord {
  zelk::Color normalColor = Color::white(), highlightedColor = Color::white();
  zelk::Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  zelk::Color selectedColor{0, 0, 0, 0};  // stored, never copied
  // Channels are 200 / 255, about 0.78, as for the pressed colour, but alpha is 128 / 255, about
  // 0.5.
  zelk::Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds
  static void bind(RecordBuilder<ColorBlockRecord>& b);
};

// Shared by button, toggle, slider, scroll bar, drop-down and input field. It keeps the data for
// all transition modes side by side, so changing `transition` does not discard the colours,
// sprites or trigger names of the other modes.
struct ZELKUIStyleComponentSelectable : ZELKUIStyleComponent {
  // The only selectable property at this level with a `_sync` switch.
  int transition = 1;  // 0 none, 1 colour tint, 2 sprite swap, 3 animation
  bool transition_sync = true;
  ColorBlockRecord colorBlock;
  Sprite HighlitedSprite, PressedSprite, DisabledSprite;
  // These spellings are data, not just member names, and they are repeated as defaults in
  // bindSelectable; change both together.
  std::string NormalTrigger = "Normal", HighlitedTrigger = "Highlited", PressedTrigger = "Pressed",
              DisabledTrigger = "Disabled";
  // Starts with `enabled` true, set by its constructor, while its controller path starts empty.
  ZELKUIStyleEffectAnimator Animtor;
  ZELKUISoundEffectSelectable Sound;
  template <class R>
  static void bindSelectable(RecordBuilder<R>& b, int type) {
    using S = ZELKUIStyleComponentSelectable;
    // The derived bind passes its own kind through; its further fields are added after this helper
    // returns.
    bindComponent(b, type);
    // Scalars and trigger names carry explicit defaults, while the sprites and the nested colour,
    // animator and sound records are bound without one.
    b.field("transition", inherited<R>(&S::transition), 1)
        .field("transition_sync", inherited<R>(&S::transition_sync), true)
        .field("colorBlock", inherited<R>(&S::colorBlock))
        .field("HighlitedSprite", inherited<R>(&S::HighlitedSprite))
        .field("PressedSprite", inherited<R>(&S::PressedSprite))
        .field("DisabledSprite", inherited<R>(&S::DisabledSprite))
        .field("NormalTrigger", inherited<R>(&S::NormalTrigger), std::string("Normal"))
        .field("HighlitedTrigger", inherited<R>(&S::HighlitedTrigger), std::string("Highlited"))
        .field("PressedTrigger", inherited<R>(&S::PressedTrigger), std::string("Pressed"))
        .field("DisabledTrigger", inherited<R>(&S::DisabledTrigger), std::string("Disabled"))
        .field("Animtor", inherited<R>(&S::Animtor))
        .field("Sound", inherited<R>(&S::Sound));
  }
};

struct ZELKUIStyleComponentButton : ZELKUIStyleComponentSelectable {
  // The default argument makes this the default constructor too, and explicit stops a plain string
  // from turning into a style record by accident. The other selectable kinds follow the same
  // pattern.
  explicit ZELKUIStyleComponentButton(std::string name = "New Style") {
    Type = UIComponentType_Button;
    stylename = std::move(name);
  }
  // A button adds no fields to the selectable layer, so the shared helper is its whole
  // description.
  static void bind(RecordBuilder<ZELKUIStyleComponentButton>& b) { bindSelectable(b, UIComponentType_Button); }
};

struct ZELKUIStyleComponentToggle : ZELKUIStyleComponentSelectable {
  explicit ZELKUIStyleComponentToggle(std::string name = "New Style") {
    Type = UIComponentType_Toggle;
    stylename = std::move(name);
  }
  int toggleTransition = 1;  // 0 none, 1 fade
  bool toggleTransition_sync = true;
  static void bind(RecordBuilder<ZELKUIStyleComponentToggle>& b);
};

struct ZELKUIStyleComponentSlider : ZELKUIStyleComponentSelectable {
  explicit ZELKUIStyleComponentSlider(std::string name = "New Style") {
    Type = UIComponentType_Slider;
    stylename = std::move(name);
  }
  bool direction_sync = true;
  bool MinValue_sync = true;
  float MinValue = 0;
  bool MaxValue_sync = true;
  float MaxValue = 1;
  bool WholeNumbers_sync = true;
  bool WholeNumbers = false;
  bool value_sync = true;
  // Starts at MinValue; nothing in this record keeps it between MinValue and MaxValue when those
  // are edited.
  float value = 0;
  int direction = 0;  // 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom
  static void bind(RecordBuilder<ZELKUIStyleComponentSlider>& b);
};

struct ZELKUIStyleComponentScrollBar : ZELKUIStyleComponentSelectable {
  explicit ZELKUIStyleComponentScrollBar(std::string name = "New Style") {
    Type = UIComponentType_ScrollBar;
    stylename = std::move(name);
  }
  bool direction_sync = true;
  int direction = 0;
  bool value_sync = true;
  float value = 0;
  bool Size_sync = true;
  float Size = 0.2f;
  bool NoofSteps_sync = true;
  int NoofSteps = 0;
  static void bind(RecordBuilder<ZELKUIStyleComponentScrollBar>& b);
};

// One entry of a drop-down's list. It must stay an aggregate with the text first, because
// defaultOptions builds entries as {text, image}.
struct DropDownOption {
  std::string text;
  Sprite image;
  static void bind(RecordBuilder<DropDownOption>& b) {
    b.field("text", &DropDownOption::text, std::string()).field("image", &DropDownOption::image);
  }
};

struct ZELKUIStyleComponentDropDown : ZELKUIStyleComponentSelectable {
  explicit ZELKUIStyleComponentDropDown(std::string name = "New Style") {
    Type = UIComponentType_DropDown;
    stylename = std::move(name);
  }
  bool Value_sync = true;
  bool optionsList_sync = true;  // stored only: the options are always copied
  bool optionsList_Foldout = false;
  // Each record gets its own vector, so editing the options of one style does not affect another.
  std::vector<DropDownOption> optionsList = defaultOptions();
  int value = 0;
  // Gives three entries with empty images. It serves both the member initialiser above and the
  // default in bind, so the two cannot drift apart.
  static std::vector<DropDownOption> defaultOptions() { return {{"Option A", {}}, {"Option B", {}}, {"Option C", {}}}; }
  static void bind(RecordBuilder<ZELKUIStyleComponentDropDown>& b);
};

struct ZELKUIStyleComponentInputField : ZELKUIStyleComponentSelectable {
  explicit ZELKUIStyleComponentInputField(std::string name = "New Style") {
    Type = UIComponentType_InputField;
    stylename = std::move(name);
  }
  bool Text_sync = true;
  std::string Text;
  bool characterLimit_sync = true;
  int characterLimit = 0;
  bool contentType_sync = true;
  int contentType = 0;
  bool lineType_sync = true;
  int lineType = 0;
  bool inputType_sync = true;
  int inputType = 1;
  bool keyBoardType_sync = true;
  int keyBoardType = 0;
  bool CharacterValidation_sync = true;
  int CharacterValidation = 0;
  bool CaretBlinkRate_sync = true;
  float CaretBlinkRate = 0.85f;
  bool CaretWidth_sync = true;
  int CaretWidth = 1;
  bool CustomCaretColor_sync = true;
  bool CustomCaretColor = false;
  bool CaretColor_sync = true;
  // Refers to the constant here and in bind, so a new text grey also changes the caret.
  zelk::Color CaretColor = kDarkTextColor;
  bool SelectionColor_sync = true;
  zelk::Color SelectionColor{168 / 255.0f, 206 / 255.0f, 1, 1};
  bool HideMobileInput_sync = true;
  bool HideMobileInput = false;
  bool Readonly_sync = true;
  bool Readonly = false;
  // Separate from the inherited `Sound`. nested() keeps PlayOnCreate false, where a plain source
  // would start with true.
  ZELKUISoundEffectSource onEndEdit = ZELKUISoundEffectSource::nested();
  void LoadFiles();
  static void bind(RecordBuilder<ZELKUIStyleComponentInputField>& b);
};

// Derives straight from the common base, so it has no transition, colour block or inherited
// `Sound`; onValueChange is its only sound.
struct ZELKUIStyleComponentScrollView : ZELKUIStyleComponent {
  explicit ZELKUIStyleComponentScrollView(std::string name = "New Style") {
    Type = UIComponentType_ScrollView;
    stylename = std::move(name);
  }
  bool Horizontal = true, Horizontal_sync = true, Vertical = true, Vertical_sync = true;
  int movementType = 1;  // 0 unrestricted, 1 elastic, 2 clamped
  bool movementType_sync = true;
  float elasticity = 0.1f;
  bool Inertia = true, Inertia_sync = true;
  // Like elasticity and the two spacings, it has no switch of its own.
  float DecelerationRate = 0.135f;
  float ScrollSensativity = 1;
  bool ScrollSensativity_sync = true;
  int HorizontalScrollbarVisibility = 2;  // 0 permanent, 1 auto-hide, 2 auto-hide and expand viewport
  bool HorizontalScrollbarVisibility_sync = true;
  float HorizontalScrollbarSpacing = -3;
  int VerticalScrollbarVisibility = 2;
  bool VerticalScrollbarVisibility_sync = true;
  float VerticalScrollbarSpacing = -3;
  ZELKUISoundEffectSource onValueChange = ZELKUISoundEffectSource::nested();
  void LoadFiles();
  static void bind(RecordBuilder<ZELKUIStyleComponentScrollView>& b);
};

// Every switch starts off: a new placement record changes nothing.
struct ZELKUIStyleComponentPlacement : ZELKUIStyleComponent {
  explicit ZELKUIStyleComponentPlacement(std::string name = "New Style") {
    Type = UIComponentType_Placement;
    stylename = std::move(name);
  }
  Vec3 localPosition;
  bool localPosition_sync = false;
  Vec2 size{160, 40};
  bool size_sync = false;
  Vec2 pivot{0.5f, 0.5f};
  bool pivot_sync = false;
  Vec3 localRotation;  // Euler degrees
  bool localRotation_sync = false;
  // Set to 1 on each axis explicitly, so that turning on localScale_sync without editing the value
  // gives a neutral scale.
  Vec3 localScale{1, 1, 1};
  bool localScale_sync = false;
  static void bind(RecordBuilder<ZELKUIStyleComponentPlacement>& b);
};

}  // namespace zelk
