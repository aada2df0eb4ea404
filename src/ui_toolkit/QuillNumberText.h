#pragma once
// Writes numbers into a UI text: whole numbers plain ("1234567") or grouped by thousands
// ("1,234,567"); fractions with at most two significant digits ("12", "1.2E+03") or grouped with
// exactly two decimals ("1,234.50"). Grouping and the decimal mark follow the current C++ locale;
// a locale that does not group numbers (the default "C") groups with "," and marks with ".".
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui_toolkit/IQuillNumber.h"

class Text;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces::QuillNumberImpl {

class QuillNumberText final : public Behaviour, public IQuillNumber {
 public:
  void SetLong(int64_t value) override;
  void SetFloat(float value) override;
  bool SeparateEach3Digits() const override { return _thousandSeparator; }
  void SetSeparateEach3Digits(bool separate) override { _thousandSeparator = separate; }

  // The formats themselves, for any caller.
  static std::string FormatLong(int64_t value, bool grouped);
  static std::string FormatFloat(double value, bool grouped);

  static void Describe(TypeBuilder<QuillNumberText>& t);

 private:
  void Write(const std::string& text);

  Ref<Text> _number;
  bool _thousandSeparator = false;
};

}  // namespace Quillbox::UserInterfaces::QuillNumberImpl
