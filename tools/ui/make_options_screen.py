#!/usr/bin/env python3
"""Writes assets/Prefabs/UI/OptionsScreen.json, the options page the settings screen opens: three
switches and three sliders in rows, the two languages and a back button, in the settings screen's
look. Run from the repository root."""
import json

SCREEN = "@:OptionsController"


def rect(size, anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5)):
    return {"type": "RectTransform", "_anchorMin": list(anchor_min), "_anchorMax": list(anchor_max),
            "_pivot": [0.5, 0.5], "_sizeDelta": list(size)}


def fill():
    return rect((0, 0), (0, 0), (1, 1))


def text(value, size, alignment="MiddleCenter", bold=False, color=(1, 1, 1, 1)):
    t = {"type": "Text", "_text": value, "_fontSize": size, "_alignment": alignment, "_color": list(color),
         "_raycastTarget": False}
    if bold:
        t["_fontStyle"] = "Bold"
    return t


def slider(path, width, minimum, maximum, whole, handler, fill_color):
    """A track with a fill and a round handle; a two-position switch when whole and 0..1."""
    return [
        rect((width, 56)),
        {"type": "Image", "_color": [0.32, 0.34, 0.42, 1], "_raycastTarget": True, "_shape": "RoundedRectangle",
         "_cornerRadius": 28},
        {"type": "Slider", "_transition": "None", "_fillRect": path + "/FillArea/Fill",
         "_handleRect": path + "/HandleArea/Handle", "_minValue": minimum, "_maxValue": maximum,
         "_wholeNumbers": whole, "_value": maximum,
         "_onValueChanged": [{"target": SCREEN, "method": handler}]},
    ], [
        {"name": "FillArea", "components": [fill()], "children": [
            {"name": "Fill", "components": [fill(), {"type": "Image", "_color": list(fill_color), "_raycastTarget": False,
                                                     "_shape": "RoundedRectangle", "_cornerRadius": 28}]}]},
        {"name": "HandleArea", "components": [rect((-56, 0), (0, 0), (1, 1))], "children": [
            {"name": "Handle", "components": [rect((46, 46), (1, 0.5), (1, 0.5)),
                                              {"type": "Image", "_color": [1, 1, 1, 1], "_raycastTarget": False,
                                               "_shape": "Circle"}]}]},
    ]


def row(name, caption, y, control):
    components, children = control(f"@Panel/{name}/Control")
    wide = components[0]["_sizeDelta"][0] > 150
    x = 95 if wide else 150
    return {"name": name, "transform": {"position": [0, y, 0]}, "components": [rect((420, 70))], "children": [
        {"name": "Caption", "components": [rect((0, 0), (0, 0), (0.5 if wide else 0.65, 1)),
                                           text(caption, 26, "MiddleLeft", bold=True)]},
        {"name": "Control", "transform": {"position": [x, 0, 0]}, "components": components, "children": children}]}


def switch(handler):
    return lambda path: slider(path, 112, 0, 1, True, handler, (0.22, 0.78, 0.42, 1))


def scale(minimum, maximum, handler):
    return lambda path: slider(path, 230, minimum, maximum, False, handler, (0.25, 0.5, 0.95, 1))


def button(name, label, position, size, color, handler):
    return {"name": name, "transform": {"position": list(position)}, "components": [
        rect(size), {"type": "Image", "_color": list(color), "_raycastTarget": True, "_shape": "RoundedRectangle",
                     "_cornerRadius": 22},
        {"type": "QuillButton", "ClickSound": "DM-CGS-01", "_onClick": [{"target": SCREEN, "method": handler}]}],
        "children": [{"name": "Label", "components": [fill(), text(label, 28, bold=True)]}]}


def main():
    rows = [
        ("HoldToToggleRow", "Tap to run, tap to shoot", switch("OnHoldToToggleChanged")),
        ("SensitivityRow", "Steering", scale(0.5, 2, "OnSensitivityChanged")),
        ("MusicRow", "Music", scale(0, 1, "OnMusicVolumeChanged")),
        ("EffectsRow", "Effects", scale(0, 1, "OnEffectsVolumeChanged")),
        ("LargerTextRow", "Larger text", switch("OnLargerTextChanged")),
        ("ReducedMotionRow", "Reduced motion", switch("OnReducedMotionChanged")),
    ]
    panel_children = [{"name": "Title", "transform": {"position": [0, -55, 0]},
                       "components": [rect((400, 70), (0.5, 1), (0.5, 1)), text("OPTIONS", 42, bold=True)]}]
    for i, (name, caption, control) in enumerate(rows):
        panel_children.append(row(name, caption, 260 - i * 82, control))
    panel_children.append(button("EnglishButton", "English", (-105, -250, 0), (200, 64), (0.36, 0.39, 0.5, 1),
                                 "OnEnglishChosen"))
    japanese = button("JapaneseButton", "日本語", (105, -250, 0), (200, 64), (0.36, 0.39, 0.5, 1), "OnJapaneseChosen")
    japanese["children"][0]["components"][1]["_font"] = "VL PGothic"  # readable before Japanese is chosen
    panel_children.append(japanese)
    panel_children.append(button("BackButton", "BACK", (0, -335, 0), (300, 70), (1, 0.55, 0.1, 1), "OnClickBack"))
    screen = {
        "name": "OptionsScreen",
        "components": [
            fill(), {"type": "CanvasGroup"},
            {"type": "OptionsController", "_canvasGroup": "@:CanvasGroup",
             "_holdToToggleSwitch": "@Panel/HoldToToggleRow/Control:Slider",
             "_sensitivitySlider": "@Panel/SensitivityRow/Control:Slider",
             "_musicSlider": "@Panel/MusicRow/Control:Slider",
             "_effectsSlider": "@Panel/EffectsRow/Control:Slider",
             "_largerTextSwitch": "@Panel/LargerTextRow/Control:Slider",
             "_reducedMotionSwitch": "@Panel/ReducedMotionRow/Control:Slider"}],
        "children": [
            {"name": "Backdrop", "components": [
                fill(), {"type": "Image", "_color": [0.02, 0.03, 0.08, 0.62], "_raycastTarget": True}]},
            {"name": "Panel", "components": [
                rect((480, 800)), {"type": "Image", "_color": [0.11, 0.13, 0.21, 1], "_raycastTarget": True,
                                   "_shape": "RoundedRectangle", "_cornerRadius": 30}],
             "children": panel_children}]}
    with open("assets/Prefabs/UI/OptionsScreen.json", "w", encoding="utf-8") as out:
        json.dump(screen, out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
