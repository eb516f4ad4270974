/*
 * Edits one line or block of text for a UI field and draws its caret and selection. While editing,
 * the working copy is chars_, one element per code point, and caret_ and anchor_ index into it;
 * text is the UTF-8 copy that other code reads. Typed input goes from onKeys through insert and
 * accepts into chars_, and textChanged then publishes it to text, the label and the listeners.
 * beginEdit must run before keys or pointer drags have an effect, and endEdit closes the session
 * and reports the result. InputCaret reads the field's state back when it builds its mesh.
 */
#include "platform/ui/input_field.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_module.h"

namespace zelk {

namespace {
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
// From 0xC0 up to 0x2000 everything counts as a letter except the signs × (0xD7) and ÷ (0xF7), so
// accented Latin, Greek and Cyrillic pass without a Unicode table.
bool isLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x2000); }
// Only a to z change case here and in lower; an accented letter comes back as it was.
char32_t upper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
char32_t lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
}  // namespace

// The defaults repeat the member initialisers in the class, so change both together.
void InputField::bind(TypeBuilder<InputField>& b) {
  b.base<Selectable>()
      .field("textComponent", &InputField::textComponent)
      .field("placeholder", &InputField::placeholder)
      .field("text", &InputField::text, std::string())
      .field("characterLimit", &InputField::characterLimit, 0)
      .field("contentType", &InputField::contentType, ContentType::Standard)
      .field("lineType", &InputField::lineType, LineType::SingleLine)
      .field("inputType", &InputField::inputType, InputType::Standard)
      .field("keyboardType", &InputField::keyboardType, KeyboardType::Default)
      .field("characterValidation", &InputField::characterValidation, CharacterValidation::None)
      .field("caretBlinkRate", &InputField::caretBlinkRate, 0.85f)
      .field("caretWidth", &InputField::caretWidth, 1)
      .field("customCaretColor", &InputField::customCaretColor, false)
      .field("caretColor", &InputField::caretColor, Color{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1})
      .field("selectionColor", &InputField::selectionColor, Color{168 / 255.0f, 206 / 255.0f, 1, 192 / 255.0f})
      .field("shouldHideMobileInput", &InputField::shouldHideMobileInput, false)
      .field("readOnly", &InputField::readOnly, false)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit)
      .method("SetText", &InputField::SetText)
      .method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
      .method("ActivateInputField", &InputField::ActivateInputField)
      .method("DeactivateInputField", &InputField::DeactivateInputField);
}

// characterValidation counts only for Custom; the other content types override it. Password falls
// to the default and accepts what Standard does, since only its display differs.
CharacterValidation InputField::validation() const {
  switch (contentType) {
    case ContentType::IntegerNumber:
    case ContentType::Pin: return CharacterValidation::Integer;
    case ContentType::DecimalNumber: return CharacterValidation::Decimal;
    case ContentType::Alphanumeric: return CharacterValidation::Alphanumeric;
    case ContentType::Name: return CharacterValidation::Name;
    case ContentType::EmailAddress: return CharacterValidation::EmailAddress;
    case ContentType::Custom: return characterValidation;
    default: return CharacterValidation::None;
  }
}

// Judges c as if inserted before index pos of s, so pos must lie in 0..s.size() and any selection
// must already be gone from s.
bool InputField::accepts(char32_t c, const std::u32string& s, int pos) const {
  // Other line types drop breaks instead of refusing the whole paste: "a\nb" pasted into a
  // single-line field becomes "ab".
  if (c == '\n' || c == '\r') return lineType == LineType::MultiLineNewline && validation() == CharacterValidation::None;
  if (c < 0x20 || c == 0x7F) return false;
  switch (validation()) {
    case CharacterValidation::Integer:
      // A digit may not go in front of a leading minus: with "-5" and the caret at 0, typing 3 is
      // refused, as "3-5" is no number.
      if (isDigit(c)) return !(pos == 0 && !s.empty() && s[0] == '-');
      return c == '-' && pos == 0 && s.find(U'-') == std::u32string::npos;
    case CharacterValidation::Decimal:
      if (isDigit(c)) return !(pos == 0 && !s.empty() && s[0] == '-');
      if (c == '-') return pos == 0 && s.find(U'-') == std::u32string::npos;
      // Point and comma share one allowance, so "1.5" takes no further separator of either kind.
      return (c == '.' || c == ',') && s.find_first_of(U".,") == std::u32string::npos;
    // The 0x80 bound cuts isLetter down to ASCII.
    case CharacterValidation::Alphanumeric: return isDigit(c) || (c < 0x80 && isLetter(c));
    case CharacterValidation::Name:
      if (isLetter(c)) return true;
      if (c == ' ' || c == '\'') {
        // No blank or apostrophe at the start or next to another one.
        if (pos == 0) return false;
        char32_t before = s[size_t(pos - 1)];
        // At the end of the text a plain letter is assumed to follow, so the last test passes
        // there.
        char32_t after = size_t(pos) < s.size() ? s[size_t(pos)] : U'x';
        return before != ' ' && before != '\'' && after != ' ' && after != '\'';
      }
      return false;
    case CharacterValidation::EmailAddress: {
      if (c < 0x80 && (isDigit(c) || isLetter(c))) return true;
      if (c == '@') return s.find(U'@') == std::u32string::npos;
      static const std::u32string kAllowed = U"!#$%&'*+-/=?^_`{|}~";
      if (kAllowed.find(c) != std::u32string::npos) return true;
      if (c == '.') {
        // A blank counts as the neighbour at either end, so only a dot touching another dot is
        // refused.
        char32_t before = pos > 0 ? s[size_t(pos - 1)] : U' ';
        char32_t after = size_t(pos) < s.size() ? s[size_t(pos)] : U' ';
        return before != '.' && after != '.';
      }
      return false;
    }
    default: return true;
  }
}

// Replaces the selection, then checks each character against the text built so far. In an Integer
// field, "12-3" pasted into an empty field gives "123", because the minus arrives at position 2.
// Only chars_ changes; the caller must update text.
void InputField::insert(const std::u32string& in) {
  // Erasing first also frees room under characterLimit, so a full field can still have its
  // selection overtyped.
  if (selectionStart() != selectionEnd()) erase(selectionStart(), selectionEnd());
  for (char32_t c : in) {
    // The limit ends the loop, while a refused character is merely skipped and later ones still
    // get their turn.
    if (characterLimit > 0 && int(chars_.size()) >= characterLimit) break;
    if (!accepts(c, chars_, caret_)) continue;
    if (validation() == CharacterValidation::Name) {
      // Names are capitalised word by word.
      bool wordStart = caret_ == 0 || chars_[size_t(caret_ - 1)] == ' ';
      // Only a blank starts a new word: "mary ann" becomes "Mary Ann", but the letter after an
      // apostrophe is lowered.
      c = wordStart ? upper(c) : lower(c);
    }
    chars_.insert(chars_.begin() + caret_, c);
    ++caret_;
  }
  anchor_ = caret_;
}

// Removes [from, to) after clamping both ends, and collapses the selection to from, so the two
// indices stay inside chars_.
void InputField::erase(int from, int to) {
  from = std::clamp(from, 0, int(chars_.size()));
  to = std::clamp(to, from, int(chars_.size()));
  chars_.erase(size_t(from), size_t(to - from));
  caret_ = anchor_ = from;
}

void InputField::textChanged() {
  std::string t = encodeUtf8(chars_);
  // Input that was refused entirely leaves the text equal, and then no event fires.
  if (t == text) return;
  text = std::move(t);
  // The label is updated before the listeners run, so they see it in step with text.
  syncLabel();
  onValueChanged.invoke(Variant(text));
}

void InputField::SetTextWithoutNotify(std::string t) {
  std::u32string in = decodeUtf8(t);
  // Starting empty with the caret at 0 leaves insert no selection to erase and gives it the full
  // character limit.
  chars_.clear();
  caret_ = anchor_ = 0;
  insert(in);
  text = encodeUtf8(chars_);
  caret_ = anchor_ = int(chars_.size());
  syncLabel();
}

void InputField::SetText(std::string t) {
  // Compares the filtered result, not the argument: setting "12a" on an Integer field holding "12"
  // fires nothing.
  std::string before = text;
  SetTextWithoutNotify(std::move(t));
  if (text != before) onValueChanged.invoke(Variant(text));
}

std::string InputField::displayText() const {
  bool hidden = inputType == InputType::Password || contentType == ContentType::Password || contentType == ContentType::Pin;
  if (!hidden) return text;
  // One mask character per code point keeps the label's caret positions in line with the indices
  // of chars_.
  return encodeUtf8(std::u32string(chars_.size(), asteriskChar));
}

void InputField::syncLabel() {
  if (Text* t = textComponent.get()) {
    t->supportRichText = false;  // carets follow characters one to one
    t->text = displayText();
  }
  if (SceneObject* p = placeholder.get(); p && p->activeSelf() != chars_.empty()) p->setActive(chars_.empty());
}

void InputField::start() {
  // Text from the scene file goes through the same rules as typing.
  SetTextWithoutNotify(text);
  if (Text* label = textComponent.get()) {
    SceneObject& lo = label->object();
    if (!lo.parent()) return;
    SceneObject* c = engine().createObject("Caret", lo.parent());
    auto* caret = c->addComponent<InputCaret>();
    caret->field = Ref<InputField>(this);
    caret->raycastTarget = false;
    c->setSiblingIndex(lo.siblingIndex());  // under the label, so the selection sits behind it
    caretObject_ = c;
  }
}

void InputField::onDisable() {
  // Ends the session before the base class is disabled, keeping the typed text and still firing
  // onEndEdit.
  if (editing_) endEdit(false);
  Selectable::onDisable();
}

void InputField::onSelect() {
  Selectable::onSelect();
  // Moving the focus over a form must not open the on-screen keyboard on every field passed.
  if (UiModule* ui = UiModule::of(engine()); ui && ui->focusingByNavigation()) return;
  beginEdit();
}

void InputField::onSubmit() {
  if (isActiveAndEnabled() && isInteractable()) beginEdit();
}

void InputField::beginEdit() {
  // A repeated submit must not restart the session, or original_ would be overwritten and Escape
  // would restore a half-edited text.
  if (editing_) return;
  editing_ = true;
  original_ = text;
  chars_ = decodeUtf8(text);
  caret_ = anchor_ = int(chars_.size());
  blinkStart_ = engine().time().unscaledTime();
  // A read-only field still enters editing, so its text can be selected; it just asks for no
  // keyboard.
  if (!readOnly && !shouldHideMobileInput) {
    keyboardRequested_ = true;
    // Brings up the on-screen keyboard on phones and enables text events on desktops.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
  }
}

void InputField::onDeselect() {
  Selectable::onDeselect();
  if (editing_) endEdit(false);
}

void InputField::DeactivateInputField() {
  if (!editing_) return;
  endEdit(false);
  releaseFocus();
}

void InputField::releaseFocus() {
  // A player navigating with keys or a gamepad stays on the field, to move on from it; a pointer
  // player's field lets go of the keys as it always has.
  if (UiModule* ui = UiModule::of(engine()); ui && ui->selected() == this && !ui->navigating())
    ui->setSelected(nullptr);
}

// Cleared first, editing_ makes a nested DeactivateInputField or onDeselect return early, so
// onEndEdit fires once per session. With restore set, onValueChanged comes before onEndEdit, and
// only if the text differs from original_.
void InputField::endEdit(bool restore) {
  editing_ = false;
  if (keyboardRequested_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  keyboardRequested_ = false;
  if (restore && text != original_) {
    SetTextWithoutNotify(original_);
    onValueChanged.invoke(Variant(text));
  }
  onEndEdit.invoke(Variant(text));
}

// Returns the index of the caret slot nearest to the pointer, or the end of the text when the
// label has no layout to measure against.
int InputField::caretFromPointer(Vec2 screen) const {
  Text* label = textComponent.get();
  RectTransform* rt = label ? label->rectTransform() : nullptr;
  if (!rt || !rt->laidOut() || !rt->canvas()) return int(chars_.size());
  const TextLayout& L = label->layout(*rt, rt->canvas()->scale());
  Vec2 p = rt->screenToLocal(screen);
  int best = int(chars_.size());
  float bestD = 1e30f;
  for (size_t i = 0; i < L.carets.size() && i <= chars_.size(); ++i) {
    Vec2 c = L.carets[i];
    // Lines first (by baseline distance), then the closest caret along the line.
    float dy = std::fabs(p.y - (c.y + L.lineHeight * 0.3f)), dx = std::fabs(p.x - c.x);
    // The weight makes the line win over the column: a caret 300 units along the right line scores
    // 300, one straight above but 1 unit further off in height scores 1000.
    float d = dy * 1000 + dx;
    if (d < bestD) bestD = d, best = int(i);
  }
  return best;
}

void InputField::onPointerDown(const UiPointer& p) {
  Selectable::onPointerDown(p);
  if (!editing_) return;
  caret_ = anchor_ = caretFromPointer(p.position);
  blinkStart_ = engine().time().unscaledTime();
}

void InputField::onDrag(const UiPointer& p) {
  // Only the caret follows; anchor_ stays where the press put it, and the span between them is the
  // selection.
  if (editing_) caret_ = caretFromPointer(p.position);
}

// Works through the typing queue in order and publishes once at the end, so several characters in
// one call fire a single onValueChanged.
void InputField::onKeys(Engine& e) {
  if (!editing_ || !isInteractable()) return;
  const Input& in = e.input();
  bool shift = in.getKey(Key::LeftShift) || in.getKey(Key::RightShift);
  bool ctrl = in.getKey(Key::LeftControl) || in.getKey(Key::RightControl);
  bool changed = false, moved = false;
  for (const TypedInput& t : in.typed()) {
    // Return or Escape can end the session midway; the rest of the queue is then ignored.
    if (!editing_) break;
    if (!t.text.empty()) {
      if (readOnly) continue;
      insert(decodeUtf8(t.text));
      changed = true;
      continue;
    }
    int n = int(chars_.size());
    switch (t.key) {
      case Key::Backspace:
        if (readOnly) break;
        if (selectionStart() != selectionEnd()) erase(selectionStart(), selectionEnd());
        else if (caret_ > 0) erase(caret_ - 1, caret_);
        changed = true;
        break;
      case Key::Delete:
        if (readOnly) break;
        if (selectionStart() != selectionEnd()) erase(selectionStart(), selectionEnd());
        else if (caret_ < n) erase(caret_, caret_ + 1);
        changed = true;
        break;
      case Key::Left: caret_ = std::max(0, caret_ - 1), moved = true; break;
      case Key::Right: caret_ = std::min(n, caret_ + 1), moved = true; break;
      case Key::Home: caret_ = 0, moved = true; break;
      case Key::End: caret_ = n, moved = true; break;
      case Key::A:
        // moved stays false here, otherwise the collapse after the switch would undo the selection
        // just made.
        if (ctrl) anchor_ = 0, caret_ = n;
        break;
      case Key::Return:
        if (lineType == LineType::MultiLineNewline && !readOnly) {
          insert(U"\n");
          changed = true;
        } else {
          // Publishes characters typed earlier in this same call, because endEdit reports text and
          // not chars_.
          textChanged();
          DeactivateInputField();
        }
        break;
      case Key::Escape:
        endEdit(true);
        releaseFocus();
        break;
      default: break;
    }
    // Without Shift the anchor follows the caret and drops the selection; with Shift it stays and
    // the selection grows or shrinks.
    if (moved && !shift) anchor_ = caret_;
    moved = false;
  }
  if (changed || moved) blinkStart_ = e.time().unscaledTime();
  if (changed && editing_) textChanged();
}

void InputField::uiUpdate(Engine& e, float seconds) {
  // The write-back goes through the filter without an event, and also discards characters in
  // chars_ that were never published before the edit ended.
  Selectable::uiUpdate(e, seconds);
  // Code may have written `text` directly: pick it up.
  if (!editing_ && encodeUtf8(chars_) != text) SetTextWithoutNotify(text);
  syncLabel();
  if (SceneObject* c = caretObject_.get(); c && textComponent) {
    RectTransform* from = textComponent->rectTransform();
    RectTransform* to = c->getComponent<RectTransform>();
    if (from && to) {
      // The caret mesh uses positions from the label's layout, so both rectangles must coincide,
      // even when the label is moved or resized later.
      to->anchorMin = from->anchorMin, to->anchorMax = from->anchorMax, to->pivot = from->pivot;
      to->anchoredPosition = from->anchoredPosition, to->sizeDelta = from->sizeDelta;
    }
  }
}

bool InputField::caretVisible(double now) const {
  if (!editing_) return false;
  if (caretBlinkRate <= 0) return true;
  double period = 1.0 / caretBlinkRate;
  return std::fmod(now - blinkStart_, period) < period * 0.5;
}

void InputCaret::populateMesh(UiMesh& mesh, const RectTransform& rt, const UiBuildContext& ctx) {
  InputField* f = field.get();
  Text* label = f ? f->textComponent.get() : nullptr;
  RectTransform* lrt = label ? label->rectTransform() : nullptr;
  if (!f || !f->isFocused() || !lrt || !lrt->laidOut()) return;
  const TextLayout& L = label->layout(*lrt, ctx.canvasScale);
  if (L.carets.empty()) return;
  // Clamping covers a layout that holds fewer caret positions than the field has characters.
  auto caretAt = [&](int i) { return L.carets[size_t(std::clamp(i, 0, int(L.carets.size()) - 1))]; };
  float up = L.ascent, down = L.lineHeight - L.ascent;
  int s = f->selectionStart(), e = f->selectionEnd();
  // A selection replaces the caret; the blinking bar is drawn only when the range is empty.
  if (s != e) {
    Color sel = f->selectionColor;
    sel.a *= ctx.groupAlpha;
    // One box per run of characters on the same baseline.
    int runStart = s;
    for (int i = s + 1; i <= e; ++i) {
      if (i == e || caretAt(i).y != caretAt(runStart).y) {
        Vec2 a = caretAt(runStart), b = caretAt(i);
        // When the run ends at a line change, the next caret is already on the other line, so the
        // box stops 4 units past the last caret of its own. With a selection of 2 to 9 and a new
        // line from caret 6, the boxes run from caret 2 to caret 5 plus 4, then from 6 to 9.
        float xEnd = b.y == a.y ? b.x : caretAt(i - 1).x + (i - 1 >= 0 ? 4.0f : 0);
        mesh.quad({a.x, a.y - down, std::max(1.0f, xEnd - a.x), up + down}, sel);
        runStart = i;
      }
    }
  } else if (f->caretVisible(ctx.time)) {
    Color c = f->customCaretColor ? f->caretColor : label->color;
    c.a *= ctx.groupAlpha;
    Vec2 p = caretAt(f->caretPosition());
    mesh.quad({p.x, p.y - down, float(std::max(1, f->caretWidth)), up + down}, c);
  }
}

}  // namespace zelk
