#pragma once
// The toolkit's modal dialog: a title, an optional content view, a positive and a negative button,
// and optionally a cancel by a click outside the panel. It fades in and out with all UI input off
// while it animates, and reports the choice through OnSelected. The owner instantiates the
// template, sets the texts, listens, calls Show, and calls Close once it has handled the choice:
// neither button closes the dialog by itself; a cancel does.
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"

class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {

class QuillButton;

class QuillDialog : public Behaviour {
 public:
  // The built-in outcomes are negative; SetResult may store any other value (an item's index),
  // which the positive button then reports.
  enum Result : int { Canceled = -3, Negative = -2, Positive = -1 };
  using QuillDialogEvent = Event<int>;

  // Null when the template has no title.
  std::optional<std::string> Title() const;
  void SetTitle(const std::string& title);
  void SetPositiveText(const std::string& text);
  void SetNegativeText(const std::string& text);
  bool IsSelected() const { return _isSelected; }
  void SetIsSelected(bool selected) { _isSelected = selected; }
  int GetResult() const { return _result; }
  void SetResult(int resultValue) { _result = resultValue; }
  QuillDialogEvent& OnSelected() { return _onSelected; }
  Event<>& OnCancel() { return _onCancel; }
  // Whether a click outside the panel cancels.
  bool IsCancelable = false;

  // Its own canvas group; the first call finds it and makes it transparent.
  CanvasGroup* GetCanvasGroup();
  void InitializeComponent();
  // Plays the open sound, saves the input state and switches input off until the fade-in is over.
  void Show();
  Routine ShowDialog();
  RectTransform* GetContentView() const { return _content.get(); }
  // Puts `view` into the content area, which takes the view's height.
  void AddContentView(GameObject& view);
  // Wired in the template to the area around the panel.
  void OnClickOutsize(const PointerEventData& eventData);
  // Fades out and destroys the dialog, then restores the input state from before Show.
  void Close();
  Routine Dismiss();
  Routine FadeIn();
  Routine FadeOut();

  void Start() override;
  static void Describe(TypeBuilder<QuillDialog>& t);

 private:
  Ref<Text> _title;
  Ref<Text> _positiveText;
  Ref<Text> _negativeText;
  Ref<RectTransform> _content;
  Ref<QuillButton> _positive;
  Ref<QuillButton> _negative;
  std::string _openSe;
  bool _isSelected = false;
  QuillDialogEvent _onSelected;
  Event<> _onCancel;
  Ref<CanvasGroup> _canvasGroup;
  int _result = Positive;
  bool _isClosing = false;
};

}  // namespace Quillbox::UserInterfaces
