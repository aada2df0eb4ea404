#include "services/CommonTextWindow.h"

#include <algorithm>
#include <cctype>

#include "foundation/SoundManager.h"
#include "game_common/SoundIds.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichText.h"
#include "services/WindowFade.h"
#include "services/WindowTemplate.h"

namespace App::Scripts::Libs {
namespace {

// Empty text counts as blank, since all_of is true for an empty range. The cast is needed because
// isspace is undefined for negative values, which bytes of non-ASCII text can be where char is
// signed.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The document's text, or a notice in its place when it is missing or empty.
std::string ReadDocument(const std::string& contentAssetName) {
  const std::shared_ptr<TextAsset> document = Resources::Load<TextAsset>(contentAssetName);
  if (document && !IsBlank(document->text())) return document->text();
  // A document made only of spaces or line breaks is logged as empty too, while one that did not
  // load is logged as missing.
  Debug::LogError("The document '" + contentAssetName + "' is " + (document ? "empty" : "missing"));
  return CommonTextWindow::MissingDocumentText(contentAssetName);
}

}  // namespace

void CommonTextWindow::Describe(TypeBuilder<CommonTextWindow>& t) {
  t.Field("_canvasGroup", &CommonTextWindow::_canvasGroup)
      .Field("_title", &CommonTextWindow::_title)
      .Field("_content", &CommonTextWindow::_content)
      .Method("CloseWindow", &CommonTextWindow::CloseWindow);
}

CommonTextWindow* CommonTextWindow::Create(const std::string& title, const std::string& contentAssetName,
                                           Transform* root) {
  auto* window = App::Libs::WindowTemplate::Make<CommonTextWindow>(TemplatePath, root, "text window");
  // Stops before the document is read, so a failed template does not also log a document error.
  if (!window) return nullptr;
  window->SetTitle(title);
  window->SetContent(ReadDocument(contentAssetName));
  return window;
}

// The notice contains bold markup and is meant for the rich text body, not for the plain title.
std::string CommonTextWindow::MissingDocumentText(const std::string& contentAssetName) {
  return "<b>This document is missing.</b>\n\nThe game could not read \"" + contentAssetName +
         "\". Reinstalling the game brings it back.";
}

std::string CommonTextWindow::Title() const { return _title ? _title->text() : std::string(); }

void CommonTextWindow::SetTitle(const std::string& title) {
  if (_title) _title->SetText(title);
}

void CommonTextWindow::SetContent(const std::string& content) {
  if (_content) _content->SetText(content);
}

void CommonTextWindow::Start() {
  // Hidden first so that the fade starts from an invisible window.
  App::Libs::WindowFade::Hide(_canvasGroup);
  App::Libs::WindowFade::FadeIn(this, _canvasGroup, FadeSeconds);
}

// The end of a drag that scrolled the document is no tap. A canvas group that is not interactive
// does not stop a backdrop's tap, so the window drops taps while it fades in or out itself: a
// close begun during the fade-in would be made interactive again by the fade-in's end.
void CommonTextWindow::CloseWindow(PointerEventData ev) {
  // The fade check also makes closing happen once: a second tap during the fade-out neither clicks
  // nor starts another fade with the same close event.
  if (ev.dragging || !App::Libs::WindowFade::IsInteractive(_canvasGroup)) return;
  Quillbase::Sounds::SoundManager::Instance().Play(Quillbase::Sounds::SoundKind::Se, App::Libs::SoundIds::UIClick, 0);
  App::Libs::WindowFade::FadeOutAndDestroy(this, _canvasGroup, FadeSeconds, _onCloseEvent);
}

}  // namespace App::Scripts::Libs
