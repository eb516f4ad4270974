/*
 * Opens, fills and closes a dropdown's option list and keeps the caption in step with the chosen
 * value. Show() builds a blocker and a copy of the template with one item per option, and keeps
 * both in blocker_ and list_; list_ being set is what counts as open. A picked item goes through
 * setValue(), which updates the caption and notifies listeners, and then Hide(), which also serves
 * outside clicks, the Escape and Back keys and disabling.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/toggle.h"

namespace zelk {

namespace {
constexpr int kListSortOrder = 30000;  // above every canvas of the game

// Path of `o` below `root` ("Viewport/Content/Item"), or empty when it is not below it.
std::string relativePath(const SceneObject* o, const SceneObject* root) {
  std::string p;
  for (; o && o != root; o = o->parent()) p = p.empty() ? o->name() : o->name() + "/" + p;
  return o == root ? p : std::string();
}

SceneObject* below(SceneObject* root, const std::string& rel) { return rel.empty() ? root : root->find(rel); }

// Depth first, starting with the object itself, so the first Toggle in child order marks the item.
SceneObject* findToggleObject(SceneObject& o) {
  if (o.getComponent<Toggle>()) return &o;
  for (SceneObject* c : o.children())
    if (SceneObject* f = findToggleObject(*c)) return f;
  return nullptr;
}

void overrideSorting(SceneObject& o, int order) {
  Canvas* c = o.getComponent<Canvas>();
  if (!c) c = o.addComponent<Canvas>();
  c->overrideSorting = true;
  c->sortOrder = order;
}
}  // namespace

void Dropdown::bind(TypeBuilder<Dropdown>& b) {
  b.base<Selectable>()
      .field("template", &Dropdown::templateObject)
      .field("captionText", &Dropdown::captionText)
      .field("captionImage", &Dropdown::captionImage)
      .field("itemText", &Dropdown::itemText)
      .field("itemImage", &Dropdown::itemImage)
      .field("options", &Dropdown::options)
      .field("value", &Dropdown::value, 0)
      .field("onValueChanged", &Dropdown::onValueChanged)
      .method("Show", &Dropdown::Show)
      .method("Hide", &Dropdown::Hide)
      .method("SetValue", &Dropdown::SetValue)
      .method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
      .method("RefreshShownValue", &Dropdown::RefreshShownValue)
      .method("AddOption", &Dropdown::AddOption)
      .method("ClearOptions", &Dropdown::ClearOptions);
}

void Dropdown::start() {
  if (SceneObject* t = templateObject.get()) t->setActive(false);
  value = options.empty() ? 0 : std::clamp(value, 0, int(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // value is a public field and may be out of range; the caption is then blank.
  const OptionData* o = value >= 0 && value < int(options.size()) ? &options[size_t(value)] : nullptr;
  if (Text* t = captionText.get()) t->text = o ? o->text : std::string();
  if (Image* i = captionImage.get()) {
    i->sprite = o ? o->image : Sprite{};
    i->setEnabled(bool(i->sprite));
  }
}

void Dropdown::setValue(int v, bool notify) {
  if (options.empty()) return;
  // Clamping comes before the comparison: with three options and value 2, a request for 9 becomes
  // 2 and ends without an event.
  v = std::clamp(v, 0, int(options.size()) - 1);
  if (v == value) return;
  value = v;
  // Value and caption are already updated when the listeners run.
  RefreshShownValue();
  if (notify) onValueChanged.invoke(Variant(value));
}

void Dropdown::onPointerClick(const UiPointer&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  if (isExpanded()) Hide();
  else Show();
}

void Dropdown::onKeys(Engine& e) {
  if (isExpanded() && (e.input().getKeyDown(Key::Escape) || e.input().getKeyDown(Key::Back))) Hide();
}

void Dropdown::onDisable() {
  // The blocker hangs under the root canvas, so it would not go inactive along with this object.
  Hide();
  Selectable::onDisable();
}

void Dropdown::Show() {
  if (isExpanded() || !isActiveAndEnabled() || !isInteractable()) return;
  SceneObject* tmpl = templateObject.get();
  if (!tmpl) {
    logError("Dropdown ", object().path(), ": no template to show the options with");
    return;
  }
  SceneObject* itemObj = findToggleObject(*tmpl);
  if (!itemObj) {
    logError("Dropdown ", object().path(), ": the template has no item with a Toggle");
    return;
  }
  Engine& e = engine();
  // Paths are taken in the template and looked up again in the copies, whose objects differ but
  // sit in the same places.
  std::string itemPath = relativePath(itemObj, tmpl);
  std::string textPath = itemText ? relativePath(&itemText->object(), itemObj) : std::string();
  std::string imagePath = itemImage ? relativePath(&itemImage->object(), itemObj) : std::string();
  // Without this check, a text outside the item would have an empty path, and below() would then
  // pick the copy itself.
  bool hasText = itemText && (itemText->object().isChildOf(itemObj));
  bool hasImage = itemImage && (itemImage->object().isChildOf(itemObj));

  // The blocker covers the whole root canvas, just under the list.
  SceneObject* rootCanvas = &object();
  // There is no early exit, so the outermost canvas wins.
  for (SceneObject* o = &object(); o; o = o->parent())
    if (o->getComponent<Canvas>()) rootCanvas = o;
  SceneObject* blocker = e.createObject("Blocker", rootCanvas);
  blocker->addComponent<RectTransform>()->stretchToParent();
  auto* glass = blocker->addComponent<Image>();
  glass->color = Color::clear();
  blocker->addComponent<DropdownBlocker>()->dropdown = Ref<Dropdown>(this);
  overrideSorting(*blocker, kListSortOrder - 1);
  blocker_ = blocker;

  SceneObject* listObj = e.instantiate(*tmpl, tmpl->parent());
  listObj->setName("Dropdown List");
  overrideSorting(*listObj, kListSortOrder);
  SceneObject* item = below(listObj, itemPath);
  SceneObject* content = item->parent();
  RectTransform* itemRt = item->getComponent<RectTransform>();
  // Item height, with later sources overriding earlier ones: the size field (20 without a
  // RectTransform), the copy's laid-out height, then that of the template's own item.
  float h = itemRt ? itemRt->sizeDelta.y : 20;
  if (itemRt && itemRt->laidOut() && itemRt->rect().height > 0) h = itemRt->rect().height;
  if (itemObj->getComponent<RectTransform>() && itemObj->getComponent<RectTransform>()->laidOut())
    h = itemObj->getComponent<RectTransform>()->rect().height;
  for (size_t i = 0; i < options.size(); ++i) {
    SceneObject* copy = e.instantiate(*item, content);
    copy->setName("Item " + std::to_string(i) + ": " + options[i].text);
    copy->setActive(true);
    // Items hang from the top of the content, one item height apart.
    if (auto* rt = copy->getComponent<RectTransform>()) {
      rt->anchorMin.y = rt->anchorMax.y = 1;
      rt->pivot.y = 1;
      rt->sizeDelta.y = h;
      // With a height of 20, option 0 sits at 0 and option 2 at -40; three options make the
      // content 60 high.
      rt->anchoredPosition = {itemRt ? itemRt->anchoredPosition.x : 0, -h * float(i)};
    }
    if (hasText)
      if (SceneObject* to = below(copy, textPath))
        if (auto* t = to->getComponent<Text>()) t->text = options[i].text;
    if (hasImage)
      if (SceneObject* io = below(copy, imagePath))
        if (auto* im = io->getComponent<Image>()) {
          im->sprite = options[i].image;
          im->setEnabled(bool(im->sprite));
        }
    if (auto* tg = copy->getComponent<Toggle>()) {
      // Set quietly, so that marking the current option does not count as a pick.
      tg->SetIsOnWithoutNotify(int(i) == value);
      int index = int(i);
      Ref<Dropdown> self(this);
      // The listener ignores the toggle's new state, so clicking the current option also closes
      // the list; setValue() then returns without an event.
      tg->onValueChanged.addListener([self, index](const Variant&) {
        if (Dropdown* d = self.get()) {
          d->setValue(index);
          d->Hide();
        }
      });
    }
  }
  // The item served as the pattern for the copies, so it is hidden once they exist.
  item->setActive(false);
  // If the items sit directly in the list object, the list keeps its own height.
  if (content != listObj)
    if (auto* crt = content->getComponent<RectTransform>()) crt->sizeDelta.y = h * float(options.size());
  listObj->setActive(true);
  list_ = listObj;
}

void Dropdown::Hide() {
  // Hidden at once so nothing of it is drawn or hit for the rest of the frame.
  for (ObjectRef* r : {&list_, &blocker_})
    if (SceneObject* o = r->get()) {
      o->setActive(false);
      engine().destroy(o);
    }
  // Clearing the references makes isExpanded() false at once, so Show() can build a new list in
  // the same frame. Calling Hide() on a closed dropdown does nothing.
  list_.reset();
  blocker_.reset();
}

}  // namespace zelk
