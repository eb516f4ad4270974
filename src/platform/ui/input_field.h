#pragma once
// Input field: editable text. Selecting it (a tap or click) starts editing and requests the
// on-screen keyboard; typed text and editing keys arrive through the core Input's typing queue;
// deselecting it, Return on a single-line field or Escape (which restores the text from before
// the edit) ends editing and fires onEndEdit with the text. Each character typed or pasted is
// checked by the content type's validation and the character limit (0: none).
#include <string>

#include "platform/core/event_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace zelk {

enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom };
ZELK_ENUM_NAMES(ContentType, "Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name",
                "EmailAddress", "Password", "Pin", "Custom");
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
ZELK_ENUM_NAMES(LineType, "SingleLine", "MultiLineSubmit", "MultiLineNewline");
enum class InputType { Standard, AutoCorrect, Password };
ZELK_ENUM_NAMES(InputType, "Standard", "AutoCorrect", "Password");
enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
ZELK_ENUM_NAMES(CharacterValidation, "None", "Integer", "Decimal", "Alphanumeric", "Name", "EmailAddress");
enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, Social, Search, DecimalPad };
ZELK_ENUM_NAMES(KeyboardType, "Default", "ASCIICapable", "NumbersAndPunctuation", "URL", "NumberPad", "PhonePad",
                "NamePhonePad", "EmailAddress", "Social", "Search", "DecimalPad");

class InputField : public Selectable {
  ZELK_COMPONENT(InputField)
 public:
  Ref<Text> textComponent;
  ObjectRef placeholder;  // shown while the text is empty
  std::string text;
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  LineType lineType = LineType::SingleLine;
  InputType inputType = InputType::Standard;
  KeyboardType keyboardType = KeyboardType::Default;
  CharacterValidation characterValidation = CharacterValidation::None;
  char32_t asteriskChar = U'*';
  float caretBlinkRate = 0.85f;  // blinks per second; 0: steady
  int caretWidth = 1;            // canvas units
  bool customCaretColor = false;
  Color caretColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
  Color selectionColor{168 / 255.0f, 206 / 255.0f, 1, 192 / 255.0f};
  bool shouldHideMobileInput = false;
  bool readOnly = false;
  EventList onValueChanged;  // carries the text
  EventList onEndEdit;       // carries the text

  bool isFocused() const { return editing_; }
  int caretPosition() const { return caret_; }
  // Selection as [start, end) in characters; empty when start == end.
  int selectionStart() const { return std::min(caret_, anchor_); }
  int selectionEnd() const { return std::max(caret_, anchor_); }
  bool keyboardRequested() const { return keyboardRequested_; }
  // Sets the text through the limit and validation (as typing would), firing onValueChanged.
  void SetText(std::string t);
  void SetTextWithoutNotify(std::string t);
  void ActivateInputField() { Select(); }
  void DeactivateInputField();  // ends editing; a field reached by navigation keeps the focus
  // The text as the label shows it (password characters masked).
  std::string displayText() const;
  // The validation the content type implies (Custom: characterValidation as set).
  CharacterValidation validation() const;

  uint32_t pointerCaps() const override { return Selectable::pointerCaps() | kUiDrag; }
  void onPointerDown(const UiPointer& p) override;
  void onDrag(const UiPointer& p) override;
  void onSelect() override;
  void onDeselect() override;
  void onKeys(Engine& e) override;
  bool capturesKeys() const override { return editing_; }
  // Keyboard / gamepad navigation focuses the field without editing; submit starts editing.
  void onSubmit() override;
  void uiUpdate(Engine& e, float seconds) override;
  void start() override;
  void onDisable() override;

  // Caret blink phase: true while the caret shows.
  bool caretVisible(double now) const;

  static void bind(TypeBuilder<InputField>& b);

 private:
  void insert(const std::u32string& s);
  void erase(int from, int to);
  bool accepts(char32_t c, const std::u32string& current, int pos) const;
  void endEdit(bool restore);
  void textChanged();
  int caretFromPointer(Vec2 screen) const;
  void syncLabel();

  std::u32string chars_;
  int caret_ = 0, anchor_ = 0;
  bool editing_ = false;
  void beginEdit();
  void releaseFocus();
  bool keyboardRequested_ = false;
  std::string original_;
  double blinkStart_ = 0;
  ObjectRef caretObject_;
};

// Draws an input field's caret and selection over its text (an object the field makes for
// itself right before its label).
class InputCaret : public Graphic {
  ZELK_COMPONENT(InputCaret)
 public:
  Ref<InputField> field;
  void populateMesh(UiMesh& mesh, const RectTransform& rt, const UiBuildContext& ctx) override;
  static void bind(TypeBuilder<InputCaret>& b) { b.base<Graphic>().field("field", &InputCaret::field); }
};

}  // namespace zelk
