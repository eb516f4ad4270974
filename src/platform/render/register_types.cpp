#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace zelk {

void registerRenderTypes() {
  Material::registerLoader();
  Texture::registerLoader();
}

}  // namespace zelk
