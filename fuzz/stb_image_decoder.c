// The PNG decoder compiled into the fuzz target from Debian's stb source, so the fuzzer is guided
// by, and checks, the decoder's own code; the executable's definitions take the place of the
// system library's compiled ones.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
