#include "platform/render/material.h"

namespace zelk {

void registerRenderTypes() { Material::registerLoader(); }

}  // namespace zelk
