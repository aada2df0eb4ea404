/*
 * Satisfies Detour's compressor interface with plain copies: both directions check the room in the
 * destination, copy the bytes unchanged and report the same size back.
 */
#include "platform/navigation/NavCopyCompressor.h"

#include <cstring>

int NavCopyCompressor::maxCompressedSize(const int bufferSize) { return bufferSize; }

dtStatus NavCopyCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                     const int maxCompressedSize, int* compressedSize) {
  // Checked before anything is written, so a failure leaves both the destination and the reported
  // size untouched.
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus NavCopyCompressor::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                       const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}
