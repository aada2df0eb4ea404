#pragma once
// A window that shows one text document under a title, laid over the screen that opened it (the
// opener stays open underneath). A long document scrolls inside it; a tap closes it. It fades in
// over 0.3 s and out over 0.3 s, then raises OnClose and is destroyed.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/ICancelHandler.h"
#include "platform/ui/PointerEventData.h"

class CanvasGroup;
class RichText;
class Text;
class Transform;
template <class T>
class TypeBuilder;

namespace App::Scripts::Libs {

// B and Escape close it as a tap would.
class CommonTextWindow final : public Behaviour, public ICancelHandler {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UI/CommonTextWindow";
  static constexpr float FadeSeconds = 0.3f;

  // Null, after logging the template's path, when the template cannot be made. A document that
  // is missing or empty opens a window saying so.
  static CommonTextWindow* Create(const std::string& title, const std::string& contentAssetName, Transform* root);
  // The text shown in place of a document that cannot be read.
  static std::string MissingDocumentText(const std::string& contentAssetName);

  std::string Title() const;
  void SetTitle(const std::string& title);
  void SetContent(const std::string& content);
  Event<>& OnClose() { return _onCloseEvent; }

  // Wired to the tap on the window; ignored after a drag, while fading in and once closing.
  void CloseWindow(PointerEventData ev);
  void OnCancel() override { CloseWindow(PointerEventData{}); }

  void Start() override;
  static void Describe(TypeBuilder<CommonTextWindow>& t);

 private:
  Ref<CanvasGroup> _canvasGroup;
  Ref<::Text> _title;
  Ref<RichText> _content;
  Event<> _onCloseEvent;
};

}  // namespace App::Scripts::Libs
