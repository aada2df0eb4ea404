#pragma once
// A vertical scroll view: its object is the viewport (give it a RectMask2D to clip), `_content`
// a child anchored to the viewport's top edge. Dragging moves the content with the pointer and
// the mouse wheel moves it `_scrollSensitivity` canvas units a step, never past its ends. A text
// on the content object sets the content's height to the text's, so a document of any length
// scrolls as far as it goes.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IScrollHandler.h"

class RectTransform;
template <class T>
class TypeBuilder;

class ScrollRect final : public Behaviour, public IDragHandler, public IScrollHandler {
 public:
  static void Describe(TypeBuilder<ScrollRect>& t);

  // How far the content's top lies above the viewport's top, in canvas units: 0 at the start.
  float verticalOffset() const { return _offset; }
  void SetVerticalOffset(float offset);
  // The offset that shows the content's end; 0 when it fits.
  float maxOffset() const;
  RectTransform* content() const { return _content.get(); }

  void OnDrag(const PointerEventData& eventData) override;
  void OnScroll(const PointerEventData& eventData) override;
  void LateUpdate() override;

 private:
  float ViewportHeight() const;
  float PixelsPerUnit() const;
  void PlaceContent();

  Ref<RectTransform> _content;
  float _scrollSensitivity = 40.0f;
  float _offset = 0.0f;
};
