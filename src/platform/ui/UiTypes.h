#pragma once
// Makes the UI components and assets known to data files: RectTransform, Canvas, CanvasScaler,
// CanvasGroup, Image, RawImage, Text, RichText, Button, Toggle, Slider, EventTrigger, EventSystem
// (and their bases Graphic and Selectable), and PNG sprites (kind "sprite", ".png"). Safe to call
// more than once; every UiSystem calls it when created.
void RegisterUiTypes();
