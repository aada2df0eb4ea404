#pragma once
// Internal to the navigation layer. The tile cache keeps its layers "compressed"; a plain copy is
// enough here: the layers of a whole course fit in memory as they are, and rebuilding a carved
// tile then skips a decompression.
#include <DetourTileCacheBuilder.h>

struct NavCopyCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override;
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};
