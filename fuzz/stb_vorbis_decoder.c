// The Ogg Vorbis decoder compiled into the fuzz target from Debian's stb source, so the fuzzer is
// guided by, and checks, the decoder's own code in place of the system library's compiled one.
#include <stb_vorbis.h>
