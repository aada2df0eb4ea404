// The web build's stb: its implementations, compiled once here, where the desktop links Debian's
// libstb. stb_vorbis comes with SDL2_mixer, which has it built in.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
