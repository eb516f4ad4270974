#pragma once
// PNG encoding of pictures (screenshots, read-back render targets).
#include <string>

namespace zelk {

class Texture;

// PNG bytes of an RGBA8 texture (row 0 at the top); `withAlpha` false writes RGB.
std::string encodePng(const Texture& t, bool withAlpha = true);
// Encodes and replaces `path` atomically (in the data folder when relative); false, logged, on failure.
bool writePng(const Texture& t, const std::string& path, bool withAlpha = true);

}  // namespace zelk
