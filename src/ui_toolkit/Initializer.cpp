/*
 * Writes two messages to the log and sets up no state.
 */
#include "ui_toolkit/Initializer.h"

#include "platform/core/Debug.h"

namespace Quillbox::Initializers {

void Initializer::InitializeApplication() {
  Debug::Log("Run Initializer");
  Debug::Log("Initialized.");
}

}  // namespace Quillbox::Initializers
