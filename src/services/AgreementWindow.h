#pragma once
// The consent window: two check boxes (privacy policy, terms of use), two buttons that open the
// documents over it, and OK, active only while both boxes are checked. The privacy answer is
// stored the moment it changes, the terms answer only on OK. The window cannot be left without
// OK; after OK it fades out, raises its callback and is destroyed. Nothing in the game's flow
// opens it: an opener calls Create with its continuation, then Show.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class CanvasGroup;
class Toggle;
class Transform;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {
class QuillButton;
}

namespace App::Agreements {

class AgreementWindow final : public Behaviour {
 public:
  using QuillButton = Quillbox::UserInterfaces::QuillButton;
  static constexpr const char* TemplatePath = "Prefabs/UI/Agreement";
  static constexpr float FadeSeconds = 0.3f;

  // Made under `parent`, invisible until Show; null, after logging the template's path, when the
  // template cannot be made.
  static AgreementWindow* Create(Transform* parent, std::function<void()> onClick);
  // Both answers were given and stored.
  static bool IsUserConfirmAll();

  void Initialize(std::function<void()> action);
  void Show();
  void ShowTermsOfService(QuillButton* button);
  void ShowPrivacyPolicy(QuillButton* button);
  void OnCheckTermOfService(bool isChecked);
  void OnCheckPrivacyPolicy(bool isChecked);
  void OnClickOkButton(QuillButton* button);

  static void Describe(TypeBuilder<AgreementWindow>& t);

 private:
  void UpdateOkButton();
  void OpenDocument(const char* title, const char* asset);

  Ref<CanvasGroup> _canvasGroup;
  Ref<Toggle> _checkPrivacyPolicy;
  Ref<Toggle> _checkTermsOfService;
  Ref<QuillButton> _okButton;
  Event<> _onClickOk;
  bool _agreePrivacyPolicy = false;
  bool _agreeTermsOfService = false;
};

}  // namespace App::Agreements
