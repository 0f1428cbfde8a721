// The picture decoder's own code (a header-only library), built once here, apart from ours:
// the sanitized builds leave one of its checks out for this file alone (CMakeLists.txt).

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
