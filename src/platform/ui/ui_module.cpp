#include "platform/ui/ui_module.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/mask.h"
#include "platform/ui/mesh_effect.h"
#include "platform/ui/selectable.h"

namespace zelk {

namespace {
// What a component is to the UI, found once per component type: a walk of the hierarchy visits
// every component of every element, and repeated dynamic casts would dominate it.
enum UiKind : uint32_t {
  kGraphic = 1,
  kGroup = 2,
  kMask = 4,
  kRectMask = 8,
  kLayout = 16,
  kCanvas = 32,
  kBehaviour = 64,
  kRect = 128,
  kSelectable = 256,
  kButton = 512,
};
uint32_t kindOf(Component* c) {
  // The types met under canvases are few (a score or two): a direct-mapped cache in front of a
  // flat list, as a walk asks for every component of every element.
  static std::vector<std::pair<const TypeInfo*, uint32_t>> kinds;
  static const TypeInfo* cachedType[64] = {};
  static uint32_t cachedKind[64] = {};
  const TypeInfo* t = &c->type();
  const size_t slot = (reinterpret_cast<uintptr_t>(t) >> 4) & 63;
  if (cachedType[slot] == t) return cachedKind[slot];
  for (const auto& [type, kind] : kinds)
    if (type == t) {
      cachedType[slot] = t;
      cachedKind[slot] = kind;
      return kind;
    }
  auto bit = [](bool is, uint32_t kind) { return is ? kind : 0u; };
  uint32_t k = bit(dynamic_cast<Graphic*>(c), kGraphic) | bit(dynamic_cast<CanvasGroup*>(c), kGroup) |
               bit(dynamic_cast<Mask*>(c), kMask) | bit(dynamic_cast<RectMask2D*>(c), kRectMask) |
               bit(dynamic_cast<LayoutGroup*>(c), kLayout) | bit(dynamic_cast<Canvas*>(c), kCanvas) |
               bit(dynamic_cast<UiBehaviour*>(c), kBehaviour) | bit(dynamic_cast<RectTransform*>(c), kRect) |
               bit(dynamic_cast<Selectable*>(c), kSelectable) | bit(dynamic_cast<Button*>(c), kButton);
  kinds.emplace_back(t, k);
  return k;
}

UiClip intersect(const UiClip& a, const Rect& r) {
  UiClip c;
  c.enabled = true;
  if (!a.enabled) {
    c.x0 = r.x, c.y0 = r.y, c.x1 = r.xMax(), c.y1 = r.yMax();
    return c;
  }
  c.x0 = std::max(a.x0, r.x), c.y0 = std::max(a.y0, r.y);
  c.x1 = std::max(c.x0, std::min(a.x1, r.xMax())), c.y1 = std::max(c.y0, std::min(a.y1, r.yMax()));
  return c;
}
bool inside(const UiClip& c, Vec2 p) { return !c.enabled || (p.x >= c.x0 && p.x <= c.x1 && p.y >= c.y0 && p.y <= c.y1); }

// Every object under a canvas is placed by a rectangle; one without gets a stretched one, so
// scene files can leave it out for full-size children.
RectTransform& rectOf(SceneObject& o) {
  for (Component* c : o.components())
    if (kindOf(c) & kRect) return *static_cast<RectTransform*>(c);
  auto* rt = o.addComponent<RectTransform>();
  rt->stretchToParent();
  return *rt;
}
}  // namespace

void UiModule::install(Engine& e) {
  if (e.module<UiModule>()) return;
  e.addModule(std::make_shared<UiModule>());
  if (!e.service<UiDrawList>()) e.setService<UiDrawList>(std::make_shared<UiDrawList>());
}

UiModule::~UiModule() {
  if (RectTransform::deferredLayoutOwner() == this) RectTransform::layoutCaughtUp();
}

void UiModule::layOutDeferred(void* self) {
  auto* ui = static_cast<UiModule*>(self);
  ui->layout(*ui->deferredEngine_);
}

void UiModule::layout(Engine& e) {
  // Reads of rectangles below see this layout's own results as it makes them.
  if (RectTransform::deferredLayoutOwner() == this) RectTransform::layoutCaughtUp();
  ++layoutsDone_;
  // The walk of the hierarchy (which elements, their components, in what order) is kept while
  // the scenes' structure stays; each layout re-reads the values and places what moved.
  if (!walked_ || walkedEngine_ != &e || walkedStructure_ != SceneObject::structureChanges()) walkStructure(e);
  // One node per element, written in place (every field, each layout) and then put in drawing
  // order: a steady frame rewrites the same nodes without growing or copying a list.
  nodes_.resize(elements_.size());
  slots_.clear();
  walks_.resize(elements_.size());
  seq_ = 0;
  for (size_t i = 0; i < elements_.size(); ++i) placeElement(i);
  bool sorted = true;
  for (size_t i = 1; i < nodes_.size() && sorted; ++i) sorted = nodes_[i - 1].sortOrder <= nodes_[i].sortOrder;
  if (!sorted)
    std::stable_sort(nodes_.begin(), nodes_.end(), [](const UiNode& a, const UiNode& b) { return a.sortOrder < b.sortOrder; });
}

void UiModule::walkStructure(Engine& e) {
  elements_.clear();
  groups_.clear();
  walkBehaviours_.clear();
  shortcutButtons_.clear();
  kids_.clear();
  // The root canvases: enabled ones with no enabled canvas above them (those inside are laid
  // out with their root), in the scene's depth-first order.
  rootCanvases_.clear();
  for (Canvas* c : Canvas::enabledCanvases(e)) {
    bool nested = false;
    for (SceneObject* o = c->object().parent(); o && !nested; o = o->parent())
      if (Canvas* above = o->getComponent<Canvas>(); above && above->enabled()) nested = true;
    if (!nested) rootCanvases_.push_back(c);
  }
  if (rootCanvases_.size() > 1)
    std::sort(rootCanvases_.begin(), rootCanvases_.end(),
              [this](Canvas* a, Canvas* b) { return before(a->object(), b->object()); });
  for (Canvas* c : rootCanvases_) {
    Element root;
    root.rect = &rectOf(c->object());
    root.canvas = c;
    walkElement(c->object(), root, true);
  }
  // The controls in walk order; the list changes only with the structure.
  behaviours_.clear();
  for (UiBehaviour* b : walkBehaviours_) behaviours_.push_back(Ref<UiBehaviour>(b));
  walked_ = true;
  walkedEngine_ = &e;
  // Read last: the walk itself adds the rectangles that elements left out.
  walkedStructure_ = SceneObject::structureChanges();
}

bool UiModule::before(SceneObject& a, SceneObject& b) {
  // Depth-first order: compare the two chains from their roots down at the first difference.
  auto chain = [](SceneObject& o, std::vector<SceneObject*>& out) {
    out.clear();
    for (SceneObject* x = &o; x; x = x->parent()) out.push_back(x);
    std::reverse(out.begin(), out.end());
  };
  chain(a, chainA_);
  chain(b, chainB_);
  for (size_t i = 0; i < chainA_.size() && i < chainB_.size(); ++i)
    if (chainA_[i] != chainB_[i]) return chainA_[i]->siblingIndex() < chainB_[i]->siblingIndex();
  return chainA_.size() < chainB_.size();
}

void UiModule::walkElement(SceneObject& o, Element el, bool isCanvasRoot) {
  el.groupsBegin = uint32_t(groups_.size());
  for (Component* c : o.components()) {
    uint32_t k = kindOf(c);
    if (!k || !c->enabled()) continue;
    if ((k & kCanvas) && !isCanvasRoot) el.sorting = static_cast<Canvas*>(c);
    if (k & kGroup) groups_.push_back(static_cast<CanvasGroup*>(c));
    if ((k & kGraphic) && !el.graphic) el.graphic = static_cast<Graphic*>(c);
    if ((k & kSelectable) && !el.selectable) el.selectable = static_cast<Selectable*>(c), el.button = k & kButton;
    if (k & kMask) el.mask = static_cast<Mask*>(c), el.clips = true;
    if (k & kRectMask) el.clips = true;
    if ((k & kLayout) && !el.group) el.group = static_cast<LayoutGroup*>(c);
    if (k & kBehaviour) walkBehaviours_.push_back(static_cast<UiBehaviour*>(c));
  }
  el.groupsEnd = uint32_t(groups_.size());
  if (el.button) shortcutButtons_.push_back(static_cast<Button*>(el.selectable));
  // The active children, in order: their rectangles are what a layout group arranges.
  el.kidsBegin = uint32_t(kids_.size());
  for (SceneObject* ch : o.children())
    if (ch->activeSelf()) kids_.push_back(&rectOf(*ch));
  el.kidsEnd = uint32_t(kids_.size());
  const int self = int(elements_.size());
  elements_.push_back(el);
  for (uint32_t i = el.kidsBegin; i < el.kidsEnd; ++i) {
    Element kid;
    kid.rect = kids_[i];
    kid.parent = self;
    kid.slot = int(i - el.kidsBegin);
    walkElement(kid.rect->object(), kid, false);
  }
}

void UiModule::placeElement(size_t index) {
  Element& el = elements_[index];
  RectTransform& rt = *el.rect;
  Walk& w = walks_[index];
  if (el.parent < 0) {
    Canvas& c = *el.canvas;
    rt.setComputed(c.rect(), c.toScreen(), &c);
    w = Walk{};
    w.canvas = &c;
    w.sortOrder = c.sortOrder;
    w.scale = c.scale();
  } else {
    const Element& parent = elements_[size_t(el.parent)];
    w = walks_[size_t(el.parent)];
    const RectTransform& prt = *parent.rect;
    if (parent.group) rt.computeLayoutInSlot(slots_[parent.slotsBegin + size_t(el.slot)], prt.rect(), prt.localToScreen(), w.canvas);
    else rt.computeLayout(prt.rect(), prt.localToScreen(), w.canvas);
  }
  if (el.sorting && el.sorting->overrideSorting) w.sortOrder = el.sorting->sortOrder;
  for (uint32_t i = el.groupsBegin; i < el.groupsEnd; ++i) {
    const CanvasGroup* g = groups_[i];
    if (g->ignoreParentGroups) w.alpha = 1, w.blocks = true;
    w.alpha *= g->effectiveAlpha();
    w.blocks = w.blocks && g->blocksRaycasts;
  }
  UiNode& n = nodes_[index];
  n.rect = &rt;
  n.graphic = el.graphic;
  n.selectable = el.selectable;
  n.button = el.button;
  n.alpha = w.alpha;
  n.blocksRaycasts = w.blocks;
  n.hittable = n.graphic && w.blocks && n.graphic->raycastTarget;
  n.clip = w.clip;
  n.sortOrder = w.sortOrder;
  n.canvasScale = w.scale;
  n.hidden = el.mask && !el.mask->showMaskGraphic;
  if (el.clips) w.clip = intersect(w.clip, rt.screenBounds());
  if (el.group) {
    // The slots of all the children at once, from their sizes as they are now.
    groupKids_.assign(kids_.begin() + el.kidsBegin, kids_.begin() + el.kidsEnd);
    std::vector<Rect> slots = el.group->slots(rt.rect(), groupKids_);
    el.slotsBegin = slots_.size();
    slots_.insert(slots_.end(), slots.begin(), slots.end());
  }
}

SceneObject* UiModule::raycast(Vec2 p) const {
  RectTransform::catchUp();
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const UiNode& n = *it;
    if (!n.hittable || !inside(n.clip, p) || !n.rect->containsScreenPoint(p)) continue;
    if (!n.graphic->enabled() || !n.graphic->raycastTarget || !n.graphic->object().activeInHierarchy()) continue;
    if (!n.graphic->hitTestLocal(n.rect->screenToLocal(p), *n.rect)) continue;
    return &n.graphic->object();
  }
  return nullptr;
}

UiBehaviour* UiModule::handler(SceneObject* from, uint32_t cap) {
  for (SceneObject* o = from; o; o = o->parent()) {
    if (!o->activeInHierarchy()) return nullptr;
    for (Component* c : o->components())
      if (auto* b = dynamic_cast<UiBehaviour*>(c); b && b->enabled() && (b->pointerCaps() & cap)) return b;
    if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled() && !c->overrideSorting) return nullptr;
  }
  return nullptr;
}

void UiModule::setSelected(UiBehaviour* b) {
  UiBehaviour* old = selected_.get();
  nav_.autoSelected = false;
  if (old == b) return;
  selected_ = Ref<UiBehaviour>(b);
  if (old) old->onDeselect();
  if (b) b->onSelect();
}

void UiModule::setHover(PointerState& p, UiBehaviour* h, const UiPointer& e) {
  UiBehaviour* old = p.hover.get();
  if (old == h) return;
  p.hover = Ref<UiBehaviour>(h);
  if (old) old->onPointerExit(e);
  if (h) h->onPointerEnter(e);
}

void UiModule::handlePointer(Engine& e, const PointerEvent& ev) {
  Vec2 pos = ev.position;
  if (!ev.targetPath.empty()) {
    SceneObject* target = e.find(ev.targetPath);
    RectTransform* rt = target ? target->getComponent<RectTransform>() : nullptr;
    if (!rt || !rt->laidOut()) {
      logWarning("UI: pointer target \"", ev.targetPath, "\" is not a laid-out UI element; event ignored");
      return;
    }
    pos = rt->screenCenter();
  }
  PointerState& p = pointers_[ev.pointerId];
  SceneObject* hit = raycast(pos);
  UiPointer u;
  u.pointerId = ev.pointerId;
  u.position = pos;
  u.pressPosition = p.pressPosition;
  u.delta = pos - p.last;
  u.scroll = ev.scroll;
  u.hit = ObjectRef(hit);
  p.last = pos;
  switch (ev.kind) {
    case PointerEvent::Kind::Move: {
      setHover(p, handler(hit, kUiHover), u);
      if (!p.down) break;
      UiBehaviour* d = p.drag.get();
      if (d && !p.dragging && ((pos - p.pressPosition).length() >= kDragThreshold || d == p.press.get())) {
        p.dragging = true;
        // A different control taking the drag (a scroll view under a button) cancels the click.
        if (UiBehaviour* pr = p.press.get(); pr && pr != d) {
          pr->onPointerUp(u);
          p.press.reset();
        }
        p.eligibleForClick = p.press.get() != nullptr && (pos - p.pressPosition).length() < kDragThreshold;
        d->onBeginDrag(u);
      }
      if (p.dragging && (d = p.drag.get())) d->onDrag(u);
      break;
    }
    case PointerEvent::Kind::Press: {
      setHover(p, handler(hit, kUiHover), u);
      p.down = true;
      p.dragging = false;
      p.pressPosition = u.pressPosition = pos;
      UiBehaviour* pr = handler(hit, kUiPress);
      p.press = Ref<UiBehaviour>(pr);
      p.eligibleForClick = pr != nullptr;
      p.drag = Ref<UiBehaviour>(handler(hit, kUiDrag));
      if (pr) pr->onPointerDown(u);
      if (!pr || !(pr->pointerCaps() & kUiSelect)) setSelected(nullptr);
      break;
    }
    case PointerEvent::Kind::Release: {
      if (!p.down) break;
      p.down = false;
      if (UiBehaviour* pr = p.press.get()) {
        pr->onPointerUp(u);
        if (p.eligibleForClick && handler(hit, kUiPress) == pr) pr->onPointerClick(u);
      }
      if (UiBehaviour* d = p.drag.get(); d && p.dragging) d->onEndDrag(u);
      p.press.reset();
      p.drag.reset();
      p.dragging = false;
      // A lifted finger hovers over nothing; the mouse keeps hovering.
      if (ev.pointerId != 0) setHover(p, nullptr, u);
      break;
    }
    case PointerEvent::Kind::Scroll:
      if (UiBehaviour* s = handler(hit, kUiScroll)) s->onScroll(u);
      break;
  }
}

void UiModule::afterInput(Engine& e) {
  const auto& events = e.input().pointerEvents();
  if (events.empty() && mayDeferLayout(e)) {
    deferredEngine_ = &e;
    deferredSince_ = true;
    RectTransform::deferLayout(&UiModule::layOutDeferred, this);
    return;
  }
  bool pointerPressed = false;
  for (size_t i = 0; i < events.size(); ++i) {
    // An event's handlers may create, move or destroy elements: later events see them as they are.
    layout(e);
    handlePointer(e, events[i]);
    pointerPressed |= events[i].kind == PointerEvent::Kind::Press;
  }
  // Navigation needs this frame's layout even without pointer events: a screen that opened last
  // frame gets its focus now.
  layout(e);
  bool keysUsed = navigate(e, pointerPressed);
  if (UiBehaviour* f = selected_.get(); !keysUsed && f && f->isActiveAndEnabled()) f->onKeys(e);
}

void UiModule::render(Engine& e) {
  // Everything below only prepares drawing; a run that draws nothing (headless) skips it. Pointer
  // handling lays the canvases out for itself in afterInput.
  UiDrawList* list = e.service<UiDrawList>();
  if (!list) return;
  layout(e);
  float dt = e.time().unscaledDeltaTime();
  // Visual state may move dependent rectangles (slider fill, scrollbar handle): lay out again.
  updating_ = behaviours_;  // uiUpdate may change the UI and so behaviours_
  for (auto& ref : updating_)
    if (UiBehaviour* b = ref.get(); b && b->isActiveAndEnabled()) b->uiUpdate(e, dt);
  layout(e);
  buildDrawList(e, *list);
}

void UiModule::buildDrawList(Engine& e, UiDrawList& out) {
  // New glyphs can grow a font atlas mid-build, which moves the uv of glyphs placed before them;
  // one more pass then sees every atlas at its final size.
  for (int pass = 0; pass < 2; ++pass) {
    uint64_t growths = Fonts::atlasGrowths();
    buildDrawListOnce(e, out);
    if (Fonts::atlasGrowths() == growths) return;
  }
}

void UiModule::buildDrawListOnce(Engine& e, UiDrawList& out) {
  out.clear();
  UiBuildContext ctx;
  ctx.time = e.time().unscaledTime();
  for (const UiNode& n : nodes_) {
    Graphic* g = n.graphic;
    if (!g || n.hidden || n.alpha <= 0) continue;
    if (n.clip.enabled && (n.clip.x1 <= n.clip.x0 || n.clip.y1 <= n.clip.y0)) continue;
    ctx.canvasScale = n.canvasScale;
    ctx.groupAlpha = n.alpha;
    scratch_.clear();
    g->populateMesh(scratch_, *n.rect, ctx);
    for (Component* c : g->object().components())
      if (auto* fx = dynamic_cast<MeshEffect*>(c); fx && fx->enabled()) fx->modifyMesh(scratch_, *g, *n.rect, ctx);
    const Affine2& m = n.rect->localToScreen();
    auto emit = [&](const Texture* tex, const std::shared_ptr<const Texture>& keep, const std::vector<UiVertex>& vs) {
      if (vs.size() < 3) return;
      out.use(tex, n.clip);
      if (keep && (out.keepAlive.empty() || out.keepAlive.back() != keep)) out.keepAlive.push_back(keep);
      for (size_t i = 0; i + 2 < vs.size(); i += 3) {
        UiVertex a = vs[i], b = vs[i + 1], c = vs[i + 2];
        a.position = m.apply(a.position), b.position = m.apply(b.position), c.position = m.apply(c.position);
        out.triangle(a, b, c);
      }
    };
    emit(scratch_.texture, scratch_.keep, scratch_.vertices);
    for (const UiMeshPart& part : scratch_.extra) emit(part.texture, part.keep, part.vertices);
  }  drawFocusFrame(out);
}

void UiModule::sceneUnloading(Engine&, int) {
  // The objects of the kept walk may be going; a put-off layout stays with the last results.
  if (RectTransform::deferredLayoutOwner() == this) RectTransform::layoutCaughtUp();
  walked_ = false;
  pointers_.clear();
  selected_.reset();
  nav_ = NavState{};
}

}  // namespace zelk
