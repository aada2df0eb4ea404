/*
 * Extends the JSON path while decoding descends, and logs problems met while fields are applied.
 */
#include "platform/assets/FieldContext.h"

#include "platform/core/Debug.h"

// The copy shares the error list, so errors from nested contexts land together; "/components" with
// key "0" gives "/components/0".
CompileContext CompileContext::At(const std::string& key) const {
  CompileContext c = *this;
  c.jsonPath += "/" + key;
  return c;
}

CompileContext CompileContext::At(size_t index) const { return At(std::to_string(index)); }

void ApplyContext::Error(const std::string& jsonPath, const std::string& message) const {
  Debug::LogError(file + " at " + jsonPath + ": " + message);
}
