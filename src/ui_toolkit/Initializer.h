#pragma once
// The UI toolkit's start-up hook, run once before the first scene loads.
namespace Quillbox::Initializers {

class Initializer {
 public:
  // Logs "Run Initializer", then "Initialized.".
  static void InitializeApplication();
};

}  // namespace Quillbox::Initializers
