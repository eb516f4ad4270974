/*
 * Rewrites scene JSON in place so that styled objects carry the values of the current theme's
 * records. A recursive walk hands each object to applyObject, which picks the record by kind and
 * index; per-kind code then writes its properties, with shared helpers for graphics, effects,
 * selectable states and sounds. Changes are found by comparing the object with a copy taken
 * beforehand, so writing equal values counts as no change. Adding or removing a component shifts
 * the list, so components are looked up again by type name after such steps.
 */
#include "ui_style/style_authoring.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/ui/effects.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/toggle.h"

namespace zelk {

using ojson = nlohmann::ordered_json;

namespace {

constexpr const char* kEndEditSoundObject = "EndEditSound";

// Floats as the shortest text that reads back as the same float, so passes compare equal and
// files do not fill with binary noise (0.196078 rather than 0.19607843458652496).
ojson num(float v) {
  // JSON has no NaN or infinity, so such values are written as 0.
  if (!std::isfinite(v)) return 0;
  char buf[32];
  // Nine significant digits are enough to restore any finite float, so the last try is exact. For
  // 0.1f the first try, six digits, already gives "0.1", which reads back as the same float and
  // ends the search.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  const double d = std::strtod(buf, nullptr);
  // Whole values become JSON integers, so 5.0f is written as 5. The 1e9 limit keeps the conversion
  // to int64_t well in range.
  if (d == std::floor(d) && std::fabs(d) < 1e9) return int64_t(d);
  return d;
}
ojson vec(Vec2 v) { return ojson::array({num(v.x), num(v.y)}); }
ojson vec(Vec3 v) { return ojson::array({num(v.x), num(v.y), num(v.z)}); }
ojson col(Color c) { return ojson::array({num(c.r), num(c.g), num(c.b), num(c.a)}); }
ojson sprite(const Sprite& s) { return s.texture.path.empty() ? ojson(nullptr) : ojson(s.texture.path); }
template <class E>
ojson enumName(int v) {
  // The enum value is the index into its name list. A value outside the list is written as the
  // bare number, so it is not lost.
  static constexpr auto names = zelkEnumNames(static_cast<E*>(nullptr));
  if (v >= 0 && size_t(v) < names.size()) return names[size_t(v)];
  return v;
}

const char* elementTypeOf(int kind) {
  // Indexed by kind, so the entries must stay in the order of the UIComponentType values, one for
  // each kind below UIComponentType_Count. The strings are the type names searched for in the
  // scene JSON. A kind out of range gives null, on which applyObject leaves the object alone.
  static constexpr const char* types[] = {"RectTransform", "Text",      "Image",    "Button",     "Toggle",
                                          "Slider",        "Scrollbar", "Dropdown", "InputField", "ScrollRect"};
  return kind >= 0 && kind < UIComponentType_Count ? types[kind] : nullptr;
}

// Puts an empty array in place when the key is missing or holds something else. A mere lookup can
// therefore add the key, which is why the helpers below take the object by non-const reference.
ojson& componentsOf(ojson& object) {
  if (!object.contains("components") || !object["components"].is_array()) object["components"] = ojson::array();
  return object["components"];
}
bool isType(const ojson& c, const char* type) {
  auto t = c.find("type");
  return t != c.end() && t->is_string() && t->get<std::string>() == type;
}
// Index of the first (or last) component of exactly `type`; -1 when none.
int findComponent(ojson& object, const char* type, bool last = false) {
  // With `last` the loop runs on and later matches overwrite `found`. For Shadow at positions 1
  // and 3 the result is 1 by default and 3 with `last`.
  ojson& list = componentsOf(object);
  int found = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (isType(list[i], type)) {
      found = int(i);
      if (!last) break;
    }
  return found;
}
// The returned reference points into the list and holds until the list next grows or shrinks, so
// fill in the new component at once.
ojson& addComponent(ojson& object, const char* type) {
  ojson& list = componentsOf(object);
  list.push_back(ojson{{"type", type}});
  return list.back();
}
// `index` must be a valid position, so callers rule out -1 first. Components behind the removed
// one move down by one.
void removeComponent(ojson& object, int index) { componentsOf(object).erase(size_t(index)); }

// ----- Per kind -----

void applyGraphic(ojson& g, const ZELKUIStyleComponentGraphic& r) {
  if (r.color_sync) g["color"] = col(r.color);
  if (r.RayCastTarget_sync) g["raycastTarget"] = r.RayCastTarget;
}

template <class Effect>
void writeShadowLike(ojson& c, const Effect& e) {
  c["effectColor"] = col(e.EffectColor);
  c["effectDistance"] = vec(e.EffectDistance);
  c["useGraphicAlpha"] = e.UseGraphicAlpha;
}

// Adds, writes or removes one effect component (found by `index`).
template <class Effect, class Write>
void applyEffect(ojson& object, const char* type, int index, const Effect& e, Write write) {
  // An existing component is overwritten key by key, so it keeps its place in the list and the
  // keys that `write` does not set.
  if (e.enabled) {
    ojson& c = index >= 0 ? componentsOf(object)[size_t(index)] : addComponent(object, type);
    write(c, e);
  } else if (index >= 0) {
    removeComponent(object, index);
  }
}

// Each call looks up its index in its own arguments, after the previous effect has been added or
// removed. Collecting the indices up front would break as soon as one removal shifted the list.
void applyEffects(ojson& object, const ZELKUIStyleComponentGraphic& r) {
  applyEffect(object, "Outline", findComponent(object, "Outline"), r.OutlineEffect,
              [](ojson& c, const auto& e) { writeShadowLike(c, e); });
  // The drop shadow is the last component of exactly the shadow kind, never an outline.
  applyEffect(object, "Shadow", findComponent(object, "Shadow", true), r.ShadowEffect,
              [](ojson& c, const auto& e) { writeShadowLike(c, e); });
  applyEffect(object, "SoftShadow", findComponent(object, "SoftShadow", true), r.SoftShadow,
              [](ojson& c, const ZELKUIStyleEffectSoftShadow& e) {
                c["inset"] = e.ShadowType == 1;
                c["size"] = num(e.Size);
                c["spread"] = num(e.spread);
                c["offsetAngle"] = num(e.offsetAngle);
                c["offsetDistance"] = num(e.offsetDistance);
                c["color"] = col(e.color);
                c["blendMode"] = enumName<ShadowBlendMode>(e.blendMode);
                c["useCasterAlpha"] = e.useCasterAlpha;
                c["ignoreCasterColor"] = e.ignoreCasterColor;
                c["colorBleedMode"] = enumName<ColorBleedMode>(e.bleedMode);
              });
  applyEffect(object, "UIGradient", findComponent(object, "UIGradient"), r.GradientEffect,
              [](ojson& c, const ZELKUIStyleEffectGradient& e) {
                c["direction"] = enumName<GradientDirection>(e.m_Direction);
                c["color1"] = col(e.m_Color1);
                c["color2"] = col(e.m_Color2);
                c["color3"] = col(e.m_Color3);
                c["color4"] = col(e.m_Color4);
                c["rotation"] = num(e.m_Rotation);
                c["offset"] = num(e.m_Offset);
                c["offset2"] = vec(e.m_Offset2);
                c["gradientStyle"] = enumName<GradientStyle>(e.m_GradientStyle);
                c["colorSpace"] = e.m_ColorSpace;
                c["ignoreAspectRatio"] = e.m_IgnoreAspectRatio;
              });
  applyEffect(object, "UIShiny", findComponent(object, "UIShiny"), r.ShinyEffect,
              [](ojson& c, const ZELKUIStyleEffectShiny& e) {
                c["effectFactor"] = num(e.m_EffectFactor);
                c["width"] = num(e.m_Width);
                c["rotation"] = num(e.m_Rotation);
                c["softness"] = num(e.m_Softness);
                c["brightness"] = num(e.m_Brightness);
                c["gloss"] = num(e.m_Gloss);
                c["effectArea"] = enumName<EffectArea>(e.m_EffectArea);
                c["play"] = e.m_Play;
                c["duration"] = num(e.m_Duration);
                c["loop"] = e.m_Loop;
                c["loopDelay"] = num(e.m_LoopDelay);
                c["updateMode"] = enumName<EffectUpdateMode>(e.m_UpdateMode);
              });
}

// Works like applyEffect, except that an empty controller or avatar in the record leaves the
// scene's own value alone.
void applyAnimator(ojson& object, const ZELKUIStyleEffectAnimator& a) {
  const int index = findComponent(object, "Animator");
  if (a.enabled) {
    ojson& c = index >= 0 ? componentsOf(object)[size_t(index)] : addComponent(object, "Animator");
    c["enabled"] = true;
    if (!a.controller.empty()) c["controller"] = a.controller;
    if (!a.avatar.empty()) c["avatar"] = a.avatar;
  } else {
    logInfo("Destroying Animator");
    if (index >= 0) removeComponent(object, index);
  }
}

// Sound settings have no sync flags: the record replaces all of them together, and an empty clip
// or mixer path clears that reference to null.
void copySound(ojson& s, const ZELKUISoundEffectSource& r) {
  s["clip"] = r.Clip.path.empty() ? ojson(nullptr) : ojson(r.Clip.path);
  s["outputMixerGroup"] = r.Mixer.path.empty() ? ojson(nullptr) : ojson(r.Mixer.path);
  s["mute"] = r.Mute;
  s["bypassEffects"] = r.BypassEffects;
  s["bypassListenerEffects"] = r.BypassLinstenerEffects;
  s["bypassReverbZones"] = r.BypassReverbZones;
  s["playOnCreate"] = r.PlayOnCreate;
  s["loop"] = r.Loop;
  s["priority"] = r.Priority;
  s["volume"] = num(r.Volume);
  s["pitch"] = num(r.Pitch);
  s["stereoPan"] = num(r.StereoPan);
  s["spatialBlend"] = num(r.SpatialBlend);
  s["reverbZoneMix"] = num(r.ReverbZoneMix);
}

// One sound slot of the apply component `apply` on `object` (at `path`). Slot 1 is the object's
// own first AudioSource, slot 2 the one of its child "EndEditSound".
void applySound(ojson& object, const std::string& path, int slot, const ZELKUISoundEffectSource& r) {
  // A slot counts as held when the apply component stores a path string and the holder has an
  // AudioSource. Enabled and held copies the settings; enabled but not held creates what is
  // missing and leaves the settings to the next pass; disabled and held removes the source and
  // clears the reference; disabled and not held does nothing.
  const char* key = slot == 1 ? "Source1" : "Source2";
  // Found again after any insertion: adding a component moves the others.
  auto applyJson = [&]() -> ojson& { return componentsOf(object)[size_t(findComponent(object, "ZELKUIStyleApply"))]; };
  ojson& apply = applyJson();
  // The object that owns the AudioSource: the object itself for slot 1, the child for slot 2, or
  // null while that child does not exist.
  ojson* holder = &object;
  if (slot == 2) {
    holder = nullptr;
    if (object.contains("children") && object["children"].is_array())
      for (ojson& child : object["children"])
        if (child.value("name", "") == kEndEditSoundObject) holder = &child;
  }
  // Evaluated before anything is added, because `apply` points into the component list and may
  // dangle once that list grows.
  const bool slotSet = apply.contains(key) && apply[key].is_string();
  const int index = holder ? findComponent(*holder, "AudioSource") : -1;
  const bool holds = slotSet && index >= 0;
  if (r.enabled && holds) {
    copySound(componentsOf(*holder)[size_t(index)], r);
  } else if (r.enabled) {
    logInfo(slot == 1 ? "Source 1 Init" : "Source 2 Init");
    if (!holder) {
      if (!object.contains("children") || !object["children"].is_array()) object["children"] = ojson::array();
      object["children"].push_back(ojson{{"name", kEndEditSoundObject}});
      holder = &object["children"].back();
    }
    // A source that is present without a reference is adopted as it is. A new one starts with
    // playOnCreate false until the next pass copies in the record's value.
    if (index < 0) addComponent(*holder, "AudioSource")["playOnCreate"] = false;
    // For an object at "Login/Name", slot 1 stores "Login/Name" and slot 2 stores
    // "Login/Name/EndEditSound".
    applyJson()[key] = slot == 1 ? path : path + "/" + kEndEditSoundObject;
    logInfo("Call Task On Click After Button Pressed");
  } else if (holds) {
    removeComponent(*holder, index);
    applyJson()[key] = nullptr;
  }
}

// Covers what buttons, toggles, sliders, scrollbars, dropdowns and input fields share. `e` must be
// the element inside `object`. It may be invalid on return, since the animator and sound steps can
// change the component list, so callers must fetch the element again.
void applySelectable(ojson& object, ojson& e, const std::string& path,
                     const ZELKUIStyleComponentSelectable& r) {
  if (r.transition_sync) {
    e["transition"] = enumName<Transition>(r.transition);
    // Edits a copy of the existing object, or an empty one, so keys that the record does not cover
    // survive. The sprite and trigger blocks below work the same way.
    ojson colors = e.contains("colors") && e["colors"].is_object() ? e["colors"] : ojson::object();
    colors["normalColor"] = col(r.colorBlock.normalColor);
    colors["highlightedColor"] = col(r.colorBlock.highlightedColor);
    colors["pressedColor"] = col(r.colorBlock.pressedColor);
    colors["disabledColor"] = col(r.colorBlock.disabledColor);
    colors["colorMultiplier"] = num(r.colorBlock.colorMultiplier);
    colors["fadeDuration"] = num(r.colorBlock.fadeDuration);
    e["colors"] = colors;
    ojson sprites = e.contains("spriteState") && e["spriteState"].is_object() ? e["spriteState"] : ojson::object();
    sprites["highlightedSprite"] = sprite(r.HighlitedSprite);
    sprites["pressedSprite"] = sprite(r.PressedSprite);
    sprites["disabledSprite"] = sprite(r.DisabledSprite);
    e["spriteState"] = sprites;
    ojson triggers =
        e.contains("animationTriggers") && e["animationTriggers"].is_object() ? e["animationTriggers"] : ojson::object();
    triggers["normalTrigger"] = r.NormalTrigger;
    triggers["highlightedTrigger"] = r.HighlitedTrigger;
    triggers["pressedTrigger"] = r.PressedTrigger;
    triggers["disabledTrigger"] = r.DisabledTrigger;
    e["animationTriggers"] = triggers;
    // Transition 3 is the value that uses the animator; for other values an Animator left on the
    // object is removed. This has to follow the last write to `e`, as it can move the list that
    // `e` points into.
    if (r.transition == 3) {
      applyAnimator(object, r.Animtor);
    } else if (int a = findComponent(object, "Animator"); a >= 0) {
      removeComponent(object, a);
    }
  }
  // Outside the transition switch: the sound follows its own enabled flag even when
  // transition_sync is off.
  applySound(object, path, 1, r.Sound.eventSoundSource);
}

template <class R>
const R* recordAt(const std::vector<R>& list, int index) {
  // Null lets run() skip an object whose selected index does not fit the theme's list.
  if (list.empty() || index < 0 || size_t(index) >= list.size()) return nullptr;
  return &list[size_t(index)];
}

template <class R>
ojson namesOf(const std::vector<R>& list) {
  // Names keep the list order, so selectedStyleIndex is also the position in selectedStyleNames.
  ojson names = ojson::array();
  for (const R& r : list) names.push_back(r.stylename);
  return names;
}

}  // namespace

void StyleAuthoring::applyObject(ojson& object, const std::string& path, std::vector<StyleChange>& changes) {
  const int applyIndex = findComponent(object, "ZELKUIStyleApply");
  if (applyIndex < 0) return;
  const ojson before = object;
  // Components are found again at every use: effects added or removed shift the list.
  auto apply = [&]() -> ojson& { return componentsOf(object)[size_t(findComponent(object, "ZELKUIStyleApply"))]; };
  // Missing keys count as 0, which selects the first kind and the first record.
  const int kind = apply().value("Type", 0);
  const int index = apply().value("selectedStyleIndex", 0);
  const char* elementType = elementTypeOf(kind);
  if (!elementType) return;
  // Serves as a test that the element exists. Later access goes through element(), because this
  // position goes stale when the list shifts.
  const int elementIndex = findComponent(object, elementType);
  auto element = [&]() -> ojson& { return componentsOf(object)[size_t(findComponent(object, elementType))]; };
  const ZELKUIStyle& t = theme_;

  // Common frame for the kinds: find the record, let `writes` apply it, then refill the names. A
  // missing record or element leaves the object untouched. The names are written through a fresh
  // apply(), since `writes` may have moved the component.
  auto run = [&](const auto& list, auto writes) {
    const auto* r = recordAt(list, index);
    if (!r || elementIndex < 0) return;
    writes(*r);
    apply()["selectedStyleNames"] = namesOf(list);
  };

  switch (kind) {
    case UIComponentType_Placement:
      run(t.PlacementStyles, [&](const ZELKUIStyleComponentPlacement& r) {
        // Position, rotation and scale are keys of the object itself, while size and pivot belong
        // to its RectTransform.
        if (r.localPosition_sync) object["position"] = vec(r.localPosition);
        if (r.size_sync) element()["sizeDelta"] = vec(r.size);
        if (r.pivot_sync) element()["pivot"] = vec(r.pivot);
        if (r.localRotation_sync) object["rotation"] = vec(r.localRotation);
        if (r.localScale_sync) object["scale"] = vec(r.localScale);
      });
      break;
    case UIComponentType_Text:
      run(t.TextStyles, [&](const ZELKUIStyleComponentText& r) {
        ojson& e = element();
        // An empty font name would wipe the scene's font, so it is skipped even with the flag on.
        if (r.font_sync && !r.font.empty()) e["font"] = r.font;
        if (r.fontStyle_sync) e["fontStyle"] = enumName<FontStyle>(r.fontStyle);
        if (r.FontSize_sync) e["fontSize"] = r.FontSize;
        if (r.lineSpacing_sync) e["lineSpacing"] = num(r.lineSpacing);
        if (r.RichText_sync) e["supportRichText"] = r.RichText;
        if (r.Alignment_sync) e["alignment"] = enumName<TextAnchor>(r.Alignment);
        if (r.HorizontalOverflow_sync) e["horizontalOverflow"] = enumName<HorizontalWrapMode>(r.HorizontalOverflow);
        if (r.VerticalOverflow_sync) e["verticalOverflow"] = enumName<VerticalWrapMode>(r.VerticalOverflow);
        // One flag covers the fitting switch and both size limits, so they change together.
        if (r.BestFit_sync) {
          e["resizeTextForBestFit"] = r.BestFit;
          e["resizeTextMinSize"] = r.MinSize;
          e["resizeTextMaxSize"] = r.MaxSize;
        }
        applyGraphic(e, r);
        // Has to come last, because adding or removing an effect can invalidate `e`.
        applyEffects(object, r);
      });
      break;
    case UIComponentType_Image:
      run(t.ImageStyles, [&](const ZELKUIStyleComponentImage& r) {
        ojson& e = element();
        applyGraphic(e, r);
        if (r.sourceImage_sync) e["sprite"] = sprite(r.sourceImage);
        if (r.type_sync) {
          e["imageType"] = enumName<ImageType>(r.type);
          e["fillMethod"] = enumName<FillMethod>(r.fillMethod);
          e["fillOrigin"] = r.fillOrigin;
          e["fillAmount"] = num(r.fillAmount);
          e["preserveAspect"] = r.PreserveAspect;
          e["fillCenter"] = r.FillCenter;
        }
        applyEffects(object, r);
      });
      break;
    case UIComponentType_Button:
      run(t.ButtonStyles, [&](const ZELKUIStyleComponentButton& r) { applySelectable(object, element(), path, r); });
      break;
    case UIComponentType_Toggle:
      run(t.ToggleStyles, [&](const ZELKUIStyleComponentToggle& r) {
        applySelectable(object, element(), path, r);
        // Fetches the element anew, as applySelectable may have added or removed an Animator or
        // AudioSource.
        if (r.toggleTransition_sync) element()["toggleTransition"] = enumName<ToggleTransition>(r.toggleTransition);
      });
      break;
    case UIComponentType_Slider:
      run(t.SliderStyles, [&](const ZELKUIStyleComponentSlider& r) {
        applySelectable(object, element(), path, r);
        ojson& e = element();
        if (r.direction_sync) e["direction"] = enumName<SliderDirection>(r.direction);
        // The value first: the element limits it by its old range when the scene loads.
        if (r.value_sync) e["value"] = num(r.value);
        if (r.MinValue_sync) e["minValue"] = num(r.MinValue);
        if (r.MaxValue_sync) e["maxValue"] = num(r.MaxValue);
        if (r.WholeNumbers_sync) e["wholeNumbers"] = r.WholeNumbers;
      });
      break;
    case UIComponentType_ScrollBar:
      run(t.ScrollBarStyles, [&](const ZELKUIStyleComponentScrollBar& r) {
        applySelectable(object, element(), path, r);
        ojson& e = element();
        if (r.direction_sync) e["direction"] = enumName<SliderDirection>(r.direction);
        if (r.value_sync) e["value"] = num(r.value);
        if (r.Size_sync) e["size"] = num(r.Size);
        if (r.NoofSteps_sync) e["numberOfSteps"] = r.NoofSteps;
      });
      break;
    case UIComponentType_DropDown:
      run(t.DropDownStyles, [&](const ZELKUIStyleComponentDropDown& r) {
        applySelectable(object, element(), path, r);
        ojson& e = element();
        if (r.Value_sync) e["value"] = r.value;
        // Options have no sync flag: the record's list replaces the scene's on each pass, and an
        // empty record list empties it.
        ojson options = ojson::array();
        for (const DropDownOption& o : r.optionsList) options.push_back(ojson{{"text", o.text}, {"image", sprite(o.image)}});
        e["options"] = options;
      });
      break;
    case UIComponentType_InputField:
      run(t.InputFieldStyles, [&](const ZELKUIStyleComponentInputField& r) {
        ojson& e = element();
        if (r.Text_sync) e["text"] = r.Text;
        if (r.characterLimit_sync) e["characterLimit"] = r.characterLimit;
        if (r.contentType_sync) e["contentType"] = enumName<ContentType>(r.contentType);
        if (r.lineType_sync) e["lineType"] = enumName<LineType>(r.lineType);
        if (r.inputType_sync) e["inputType"] = enumName<InputType>(r.inputType);
        if (r.keyBoardType_sync) e["keyboardType"] = enumName<KeyboardType>(r.keyBoardType);
        if (r.CharacterValidation_sync) e["characterValidation"] = enumName<CharacterValidation>(r.CharacterValidation);
        if (r.CaretBlinkRate_sync) e["caretBlinkRate"] = num(r.CaretBlinkRate);
        if (r.CaretWidth_sync) e["caretWidth"] = r.CaretWidth;
        if (r.CustomCaretColor_sync) e["customCaretColor"] = r.CustomCaretColor;
        if (r.CaretColor_sync) e["caretColor"] = col(r.CaretColor);
        if (r.SelectionColor_sync) e["selectionColor"] = col(r.SelectionColor);
        if (r.HideMobileInput_sync) e["shouldHideMobileInput"] = r.HideMobileInput;
        if (r.Readonly_sync) e["readOnly"] = r.Readonly;
        // The field's own properties are finished before this call because `e` must not be used
        // after it. The call handles sound slot 1, and the next line handles slot 2 for the end of
        // editing.
        applySelectable(object, element(), path, r);
        applySound(object, path, 2, r.onEndEdit);
      });
      break;
    case UIComponentType_ScrollView:
      run(t.ScrollViewFieldStyles, [&](const ZELKUIStyleComponentScrollView& r) {
        ojson& e = element();
        if (r.Horizontal_sync) e["horizontal"] = r.Horizontal;
        if (r.Vertical_sync) e["vertical"] = r.Vertical;
        // Elasticity goes with the movement type under one flag, as the deceleration rate goes
        // with inertia and the spacing with each scrollbar's visibility.
        if (r.movementType_sync) {
          e["movementType"] = enumName<MovementType>(r.movementType);
          e["elasticity"] = num(r.elasticity);
        }
        if (r.Inertia_sync) {
          e["inertia"] = r.Inertia;
          e["decelerationRate"] = num(r.DecelerationRate);
        }
        if (r.ScrollSensativity_sync) e["scrollSensitivity"] = num(r.ScrollSensativity);
        if (r.HorizontalScrollbarVisibility_sync) {
          e["horizontalScrollbarVisibility"] = enumName<ScrollbarVisibility>(r.HorizontalScrollbarVisibility);
          e["horizontalScrollbarSpacing"] = num(r.HorizontalScrollbarSpacing);
        }
        if (r.VerticalScrollbarVisibility_sync) {
          e["verticalScrollbarVisibility"] = enumName<ScrollbarVisibility>(r.VerticalScrollbarVisibility);
          e["verticalScrollbarSpacing"] = num(r.VerticalScrollbarSpacing);
        }
        // Scroll views do not go through applySelectable, so slot 1 is free for the value-changed
        // sound.
        applySound(object, path, 1, r.onValueChange);
      });
      break;
    default:
      break;
  }
  // One entry per object and pass, however many properties differ. The JSON library compares
  // numbers by value, so 5 and 5.0 are equal and formatting alone marks no change.
  if (object != before) {
    const ZELKUIStyle& th = theme_;
    const auto names = th.recordNames(kind);
    const std::string record = size_t(index) < names.size() ? names[size_t(index)] : "?";
    changes.push_back({path, std::string(uiComponentTypeName(kind)) + " style \"" + record + "\""});
  }
}

std::vector<StyleChange> StyleAuthoring::applyOnce(ojson& scene) {
  std::vector<StyleChange> changes;
  std::function<void(ojson&, const std::string&)> walk = [&](ojson& list, const std::string& parent) {
    if (!list.is_array()) return;
    for (ojson& o : list) {
      if (!o.is_object()) continue;
      // A root "Login" with a child "Name" gives the paths "Login" and "Login/Name". applySound
      // stores these paths as sound references, so their format matters beyond the messages.
      const std::string path = parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
      applyObject(o, path, changes);
      // Children follow their parent, so a child that applySound has just added is walked in the
      // same pass.
      if (o.contains("children")) walk(o["children"], path);
    }
  };
  if (scene.contains("objects")) walk(scene["objects"], "");
  // A template file holds one root object; paths inside it start at the root's name, as the
  // references of the template itself do.
  if (scene.contains("template") && scene["template"].is_object()) {
    // walk() expects a list, so the template is moved into a one-element array and moved back
    // afterwards, which avoids copying the whole tree.
    ojson roots = ojson::array({std::move(scene["template"])});
    walk(roots, "");
    scene["template"] = std::move(roots[0]);
  }
  return changes;
}

std::vector<StyleChange> StyleAuthoring::applyUntilStable(ojson& scene) {
  std::vector<StyleChange> all;
  // With a new sound, pass one adds the source and its reference, pass two writes the settings,
  // and pass three finds nothing to change and ends the loop. The limit bounds the work if a scene
  // keeps changing.
  for (int pass = 0; pass < 4; ++pass) {  // a new sound source needs a second pass for its settings
    auto changes = applyOnce(scene);
    if (changes.empty()) break;
    // An object changed in two passes is listed twice with the same text; callers that print the
    // list have to drop repeats themselves.
    all.insert(all.end(), changes.begin(), changes.end());
  }
  return all;
}

}  // namespace zelk
