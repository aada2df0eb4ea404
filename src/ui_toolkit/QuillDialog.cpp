/*
 * Runs a dialog's life as two routines around one entry on the input stack. Show pushes that entry
 * with input off, and ShowDialog fades the canvas group in, waits a moment and overwrites the
 * entry with input on. Dismiss overwrites it with input off, fades out, destroys the object and
 * pops the entry. One Show therefore has to be matched by one dismissal. In between, the button
 * listeners record the choice in _result and _isSelected before they raise the event.
 */
#include "ui_toolkit/QuillDialog.h"

#include <algorithm>

#include "foundation/SoundManager.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_toolkit/EventSystemManager.h"
#include "ui_toolkit/QuillButton.h"

namespace Quillbox::UserInterfaces {

namespace {
constexpr float kFadePerSecond = 4.0f;  // a full fade in a quarter of a second
constexpr float kSettleSeconds = 0.2f;  // input stays off this long after the fade-in
}  // namespace

void QuillDialog::Describe(TypeBuilder<QuillDialog>& t) {
  t.Field("_title", &QuillDialog::_title)
      .Field("_positiveText", &QuillDialog::_positiveText)
      .Field("_negativeText", &QuillDialog::_negativeText)
      .Field("_content", &QuillDialog::_content)
      .Field("_positive", &QuillDialog::_positive)
      .Field("_negative", &QuillDialog::_negative)
      .Field("_openSe", &QuillDialog::_openSe)
      .Field("IsCancelable", &QuillDialog::IsCancelable)
      .Method("OnClickOutsize", &QuillDialog::OnClickOutsize)
      .Method("Close", &QuillDialog::Close);
}

std::optional<std::string> QuillDialog::Title() const {
  if (!_title) return std::nullopt;
  return _title->text();
}

void QuillDialog::SetTitle(const std::string& title) {
  if (_title) _title->SetText(title);
}

void QuillDialog::SetPositiveText(const std::string& text) {
  if (_positiveText) _positiveText->SetText(text);
}

void QuillDialog::SetNegativeText(const std::string& text) {
  if (_negativeText) _negativeText->SetText(text);
}

CanvasGroup* QuillDialog::GetCanvasGroup() {
  // The alpha is zeroed on the first lookup alone, so a template authored as opaque still fades in
  // from 0, while FadeOut later finds the alpha that FadeIn left.
  if (!_canvasGroup) {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject().AddComponent<CanvasGroup>();
    _canvasGroup->SetAlpha(0.0f);
  }
  return _canvasGroup.get();
}

void QuillDialog::Start() { InitializeComponent(); }

void QuillDialog::InitializeComponent() {
  _isSelected = false;
  // Start resets the result, so a value given to SetResult before then is lost.
  _result = Positive;
  if (_positive) {
    _positive->OnClick().AddListener([this](QuillButton*) {
      _isSelected = true;
      // Reads _result at the moment of the click: after SetResult(4) the listeners receive 4,
      // otherwise Positive.
      _onSelected.Invoke(_result);
    });
  }
  if (_negative) {
    _negative->OnClick().AddListener([this](QuillButton*) {
      _isSelected = true;
      _result = Negative;
      _onSelected.Invoke(Negative);
    });
  }
}

void QuillDialog::Show() {
  if (!_openSe.empty()) Quillbase::Sounds::SoundManager::Instance().Play(Quillbase::Sounds::SoundKind::Se, _openSe, 0);
  EventSystemManager::Instance().PushState(false);
  StartRoutine(ShowDialog());
}

Routine QuillDialog::ShowDialog() {
  co_await FadeIn();
  co_await Seconds(kSettleSeconds);
  // Overwrites instead of pushing, so the dialog still has a single entry for Dismiss to pop.
  EventSystemManager::Instance().OverwriteState(true);
}

Routine QuillDialog::FadeIn() {
  CanvasGroup* group = GetCanvasGroup();
  while (group->alpha() < 1.0f) {
    // A frame of 0.0625 s adds 0.25, so four steps lead from 0 to 1; the min keeps a long frame
    // from going past 1.
    group->SetAlpha(std::min(1.0f, group->alpha() + kFadePerSecond * Time::deltaTime()));
    co_await NextFrame();
  }
}

Routine QuillDialog::FadeOut() {
  CanvasGroup* group = GetCanvasGroup();
  while (group->alpha() > 0.0f) {
    group->SetAlpha(std::max(0.0f, group->alpha() - kFadePerSecond * Time::deltaTime()));
    co_await NextFrame();
  }
}

void QuillDialog::OnClickOutsize(const PointerEventData&) {
  if (!IsCancelable) return;
  _result = Canceled;
  _isSelected = true;
  // Result and flag are already set here, so listeners of either event can read them from the
  // dialog.
  _onCancel.Invoke();
  _onSelected.Invoke(Canceled);
  StartRoutine(Dismiss());
}

void QuillDialog::Close() { StartRoutine(Dismiss()); }

Routine QuillDialog::Dismiss() {
  // A listener may answer a cancel with Close, which starts a second Dismiss; without this guard
  // the input state would be popped twice.
  if (_isClosing) co_return;
  _isClosing = true;
  EventSystemManager::Instance().OverwriteState(false);
  co_await FadeOut();
  Destroy(&gameObject());
  // Follows Destroy with no wait in between, so restoring the input does not depend on this
  // routine being resumed once its object is destroyed.
  EventSystemManager::Instance().PopState();
}

void QuillDialog::AddContentView(GameObject& view) {
  if (!_content) return;
  view.transform().SetParent(&_content->transform(), false);
  const RectTransform* rect = view.GetComponent<RectTransform>();
  if (!rect) {
    Debug::Log("The content view '" + view.name() + "' has no RectTransform; the content area keeps its size");
    return;
  }
  // Width stays and height follows the view: a 300 by 120 view in a 500 wide area sets 500 by 120.
  _content->SetSizeDelta({_content->rect().width, rect->rect().height});
}

}  // namespace Quillbox::UserInterfaces
