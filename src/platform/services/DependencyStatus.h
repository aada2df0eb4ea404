#pragma once
// What the analytics SDK's dependency check reports: 0 when the SDK can be used.
namespace Services::Analytics {

enum class DependencyStatus { Available = 0, UnavailableDisabled = 1, UnavailableMissing = 2, UnavailableOther = 3 };

}  // namespace Services::Analytics
