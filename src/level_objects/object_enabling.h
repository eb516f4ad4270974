#pragma once
// Level objects switched on and off by chance, by contact, by distance or by other objects:
//   EnvChanger:                 activates one of three collectible layouts at random.
//   RandomTextures:             gives `Mesh1` and `Mesh2` one of four materials at random.
//   EnableRocks:                a body tagged "EnableRocks" entering activates both rock groups.
//   DistanceBasedObjectEnabler: each entry of `Objects` is active only while nearer than
//                               `Distance` metres to this object (exactly `Distance` is too far).
//   EnableWhenAllEnable:        once every set entry of `ToCheck` is active itself, activates
//                               `ToEnable` (an empty `ToCheck` counts as satisfied).
//   SplashOn:                   hides `WaterSplash` at start, shows it when a "Player" body enters.
//   RefreshLevelNoOnStart:      its own label shows `LevelPrefix` and the stored "SelectedLevel".
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace zelk {

class EnvChanger : public Component {
  ZELK_COMPONENT(EnvChanger)
 public:
  ObjectRef Dollar1, Dollar2, Dollar3;
  void start() override;
  static void bind(TypeBuilder<EnvChanger>& b) {
    b.field("Dollar1", &EnvChanger::Dollar1).required()
        .field("Dollar2", &EnvChanger::Dollar2).required()
        .field("Dollar3", &EnvChanger::Dollar3).required();
  }
};

class RandomTextures : public Component {
  ZELK_COMPONENT(RandomTextures)
 public:
  ObjectRef Mesh1, Mesh2;
  AssetRef<Material> Mat1, Mat2, Mat3, Mat4;
  void start() override;
  static void bind(TypeBuilder<RandomTextures>& b);
};

class EnableRocks : public Component {
  ZELK_COMPONENT(EnableRocks)
 public:
  ObjectRef Rocks, Rocks1;
  void onTriggerEnter(const Contact& c) override;
  static void bind(TypeBuilder<EnableRocks>& b) {
    b.field("Rocks", &EnableRocks::Rocks).required().field("Rocks1", &EnableRocks::Rocks1).required();
  }
};

class DistanceBasedObjectEnabler : public Component {
  ZELK_COMPONENT(DistanceBasedObjectEnabler)
 public:
  std::vector<ObjectRef> Objects;
  float Distance = 10;  // metres
  void lateUpdate() override;
  static void bind(TypeBuilder<DistanceBasedObjectEnabler>& b) {
    b.field("Objects", &DistanceBasedObjectEnabler::Objects).required().field("Distance", &DistanceBasedObjectEnabler::Distance, 10.0f);
  }
};

class EnableWhenAllEnable : public Component {
  ZELK_COMPONENT(EnableWhenAllEnable)
 public:
  std::vector<ObjectRef> ToCheck, ToEnable;
  bool SelfDestructAfter = false;
  void lateUpdate() override;
  static void bind(TypeBuilder<EnableWhenAllEnable>& b) {
    b.field("ToCheck", &EnableWhenAllEnable::ToCheck)
        .field("ToEnable", &EnableWhenAllEnable::ToEnable)
        .field("SelfDestructAfter", &EnableWhenAllEnable::SelfDestructAfter, false);
  }
};

class SplashOn : public Component {
  ZELK_COMPONENT(SplashOn)
 public:
  ObjectRef WaterSplash;
  void start() override;
  void onTriggerEnter(const Contact& c) override;
  static void bind(TypeBuilder<SplashOn>& b) { b.field("WaterSplash", &SplashOn::WaterSplash).required(); }
};

class RefreshLevelNoOnStart : public Component {
  ZELK_COMPONENT(RefreshLevelNoOnStart)
 public:
  std::string LevelPrefix = "Level ";
  void start() override;
  static void bind(TypeBuilder<RefreshLevelNoOnStart>& b) {
    b.field("LevelPrefix", &RefreshLevelNoOnStart::LevelPrefix, std::string("Level "));
  }
};

}  // namespace zelk
