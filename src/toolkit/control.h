// Controls: the retained model of everything the window shows. A control is one button, label, text box,
// list box, file list box, image, picture box, timer or media player of a form, with the properties the game
// reads and writes. Backends (toolkit/qt for the real window, toolkit/headless for tests) mirror the model:
// every change goes through a setter, which tells the form's observer what changed. Positions are doubles in
// the unit of the control's container: pixels on the window and in pixel panels, twips (15 to the pixel)
// inside twip panels.
#pragma once

#include "toolkit/picture.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class Form;

enum class ControlKind { CommandButton, Label, TextBox, ListBox, FileListBox, Image, PictureBox, Timer, MediaPlayer };

// What a setter changed, for the observer.
enum class Property {
    Geometry, Caption, Text, Font, Visible, Enabled, BackColor, ForeColor, BorderStyle, Appearance,
    Picture, Drawing, Stretch, AutoRedraw, AutoSize, Pointer, ToolTip, Tag, Alignment, Transparent,
    ListItems, FileList, Timer, MediaUrl, MediaState, Volume, Loop, ListIndex,
    TextSpans, Cursor, Choices, InterfaceScale, Accessible, Frames,
};

// What a control is to a screen reader, where the game says more than its kind: the backend shows a control
// of the role Default as the toolkit shows its kind.
enum class AccessRole {
    Default,
    Hidden,     // not there for a screen reader: a decoration, an object that does nothing, an empty slot
    Place,      // the place area, which holds the place's objects
    Object,     // an object of the place that does something: a button inside the place
    Button,     // something else to press, such as a filled inventory slot
    StatusLine, // the status line: its texts are announced as they come
    Dialog,     // a panel that asks for a choice, such as the save chooser
    Alert,      // a box that tells something for a while, such as the achievement box
};

struct AccessibleText {
    AccessRole role = AccessRole::Default;
    QString name;        // empty: what the kind shows (a button's caption, a label's text)
    QString description; // what the control is for
    bool operator==(const AccessibleText&) const = default;
};

enum class Unit { Pixel, Twip };
constexpr double kTwipsPerPixel = 15.0;

struct FontSpec {
    QString name = "Tahoma";
    double size = 8.25; // points
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

// A stretch of a text box's text drawn in a look of its own (the editor's highlighting of scripts): a colour,
// bold, and a wavy line under what is wrong. Positions count the text's UTF-16 code units.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    int32_t color = -1;     // a colour number; -1 keeps the box's fore colour
    bool bold = false;
    bool underline = false; // a wavy red line: something there is wrong
    bool operator==(const TextSpan&) const = default;
};

// What a text box offers to put in at its cursor (completion): each choice replaces the text from `start`,
// `length` characters long, with its own text; the list shows each with its label.
struct TextChoice {
    QString text;
    QString label;
    bool operator==(const TextChoice&) const = default;
};
struct TextChoices {
    qsizetype start = 0;
    qsizetype length = 0;
    QList<TextChoice> choices; // empty: nothing is offered
    bool operator==(const TextChoices&) const = default;
};

// Media play states as games see them.
namespace PlayState {
constexpr int Stopped = 1;
constexpr int Paused = 2;
constexpr int Playing = 3;
constexpr int MediaEnded = 8;
}

class Control {
public:
    Control(Form& form, ControlKind kind, QString name, std::optional<int> index);

    Form& form() const { return *form_; }
    ControlKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    std::optional<int> index() const { return index_; }
    Control* container() const { return container_; }
    void setContainer(Control* container) { container_ = container; }

    // The unit of positions of the controls inside this one (picture boxes only; the window is pixels).
    Unit innerUnit() const { return innerUnit_; }
    void setInnerUnit(Unit unit) { innerUnit_ = unit; }
    // The unit of pointer positions in this control's own events: the window and pixel picture boxes give
    // pixels, twip picture boxes twips, every other kind twips.
    Unit eventUnit() const;
    // The unit of this control's own left/top/width/height (its container's inner unit).
    Unit unit() const;

    // Images and labels are drawn on their container and always lie below the other kinds.
    bool isLightweight() const { return kind_ == ControlKind::Image || kind_ == ControlKind::Label; }
    // Timers and media players that are not shown take part in no layout.
    bool hasGeometry() const { return kind_ != ControlKind::Timer; }

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void setGeometry(double left, double top, double width, double height);
    // Inner size in the control's own inner unit (picture boxes: without the border).
    double innerWidth() const;
    double innerHeight() const;
    // Outer size in pixels, and the width of the border on each side (picture boxes: 2 for a
    // three-dimensional, 1 for a flat single line; 0 without border and for the other kinds).
    double pixelWidth() const;
    double pixelHeight() const;
    int borderPixels() const;
    // The inner size in whole pixels: the size of a picture box's drawing and of what it shows.
    QSize innerPixelSize() const;

    const QString& caption() const { return caption_; }
    void setCaption(const QString& v);
    const QString& text() const { return text_; }
    void setText(const QString& v);
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& v);
    void setFontName(const QString& v);
    void setFontSize(double v);
    void setFontBold(bool v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    int32_t backColor() const { return backColor_; }
    void setBackColor(int32_t v);
    int32_t foreColor() const { return foreColor_; }
    void setForeColor(int32_t v);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int v); // 0 none, 1 single line; anything else throws RuntimeError
    int appearance() const { return appearance_; }
    void setAppearance(int v);  // 0 flat, 1 three-dimensional; anything else throws RuntimeError
    const QString& tag() const { return tag_; }
    void setTag(const QString& v);
    const QString& toolTip() const { return toolTip_; }
    void setToolTip(const QString& v);
    bool centred() const { return centred_; }
    void setCentred(bool v);
    bool transparent() const { return transparent_; }
    void setTransparent(bool v);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool v) { multiLine_ = v; }
    const AccessibleText& accessible() const { return accessible_; }
    void setAccessible(const AccessibleText& v);

    // Text box: the looks of stretches of its text, the cursor, and the choices it offers at the cursor. A
    // new text keeps the cursor inside it; spans and choices are the game's to renew.
    const QList<TextSpan>& textSpans() const { return spans_; }
    void setTextSpans(const QList<TextSpan>& spans);
    qsizetype cursorPosition() const { return cursor_; }
    void setCursorPosition(qsizetype position); // held to 0..text length
    const TextChoices& choices() const { return choices_; }
    void offerChoices(const TextChoices& choices);
    void dismissChoices() { offerChoices({}); }
    // The user chose choice i: it replaces its stretch of the text, the cursor stands behind it, nothing is
    // offered any more, and the box raises a Change event as after typing. Throws RuntimeError for a choice
    // that is not offered.
    void chooseChoice(int i);

    // Drawn at the form's interface scale (Form::interfaceScale): the control keeps its place in its
    // container, and its size, the places and sizes of the controls inside it and every font in it are drawn
    // that many times larger. The model's numbers stay as they are: positions in the control's own events
    // and those of its contents are in the model's units. For the program's own panels, which are made for
    // a window of one size and would otherwise shrink on a larger screen.
    bool followsInterfaceScale() const { return followsInterfaceScale_; }
    void setFollowsInterfaceScale(bool v);
    // The scale the control is drawn at: the form's interface scale when it or a container follows it, else 1.
    double drawnScale() const;

    // Picture. An image that does not stretch, and a picture box that sizes to its picture, take the
    // picture's natural size (in pixels, converted to the control's unit) when it is set. Setting a picture
    // also wipes what was painted into a picture box.
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& v);
    void clearPicture() { setPicture(Picture{}); }
    bool stretch() const { return stretch_; }
    void setStretch(bool v);
    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool v);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool v);
    // Paints a picture into a picture box at a place and size in the box's inner unit; the painting stays
    // until the picture is next set. Only painting with keep-drawings on lasts (as the game always does).
    void paintPicture(const Picture& picture, double x, double y, double width, double height);
    // What a picture box shows: its background colour, its picture and what was painted, at its own size in
    // pixels. Empty for controls that show nothing.
    QImage drawing() const { return drawing_; }
    QImage composedImage() const;

    const Pointer& pointer() const { return pointer_; }
    void setPointer(const Pointer& v);

    // List box and file list box.
    const QStringList& listItems() const { return listItems_; }
    void clearList();
    void addListItem(const QString& item);
    // All items at once, one notice; the choice is kept when it is still inside the list.
    void setListItems(const QStringList& items);
    int listIndex() const { return listIndex_; } // -1 when nothing is chosen
    void setListIndex(int i);
    QString chosenListText() const;
    const QString& filePattern() const { return filePattern_; }
    void setFilePattern(const QString& pattern);
    void setFileFolder(const QString& realFolder); // fills the list with the matching file names

    // Timer: interval in ms (0 never ticks). Enabling or changing the interval restarts the count.
    int interval() const { return interval_; }
    void setInterval(int ms);

    // Media player. Setting the URL starts playback by itself.
    const QString& url() const { return url_; }
    void setUrl(const QString& realPath);
    void play();
    void pause();
    void stop();
    int playState() const { return playState_; }
    // Called by the backend when the player's state changes by itself (media ended, ...); raises the
    // play-state-change event.
    void reportPlayState(int state);
    int volume() const { return volume_; }
    void setVolume(int v); // held to 0..100
    bool loop() const { return loop_; }
    void setLoop(bool v);

    // Copies what a new control-array element takes from element 0.
    void copyTemplateFrom(const Control& element0);

private:
    void changed(Property p);
    void setPlayState(int state);
    void takeNaturalSize();

    Form* form_;
    ControlKind kind_;
    QString name_;
    std::optional<int> index_;
    Control* container_ = nullptr;
    Unit innerUnit_ = Unit::Pixel;

    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    QString caption_, text_, tag_, toolTip_;
    FontSpec font_;
    bool visible_ = true, enabled_ = true;
    int32_t backColor_ = 0x8000000F, foreColor_ = 0x80000012;
    int borderStyle_ = 0, appearance_ = 1;
    bool centred_ = false, transparent_ = false, multiLine_ = false, followsInterfaceScale_ = false;
    QList<TextSpan> spans_;
    qsizetype cursor_ = 0;
    TextChoices choices_;
    AccessibleText accessible_;
    Picture picture_;
    QImage drawing_;
    bool stretch_ = false, autoRedraw_ = false, autoSize_ = false;
    Pointer pointer_;
    QStringList listItems_;
    int listIndex_ = -1;
    QString filePattern_, fileFolder_;
    int interval_ = 0;
    QString url_;
    int playState_ = PlayState::Stopped;
    int volume_ = 50;
    bool loop_ = false;
};

// The properties that game files set from text (skin fields, place entries).
enum class TextProperty {
    Caption, Text, Top, Left, Height, Width, FontName, FontSize, FontBold, Visible, Enabled, BackColor,
    ForeColor, BorderStyle, Appearance, AutoRedraw, AutoSize,
};

// Sets a property from its text as the toolkit converts it: numbers follow the locale and may be "&H"
// hexadecimal, truth values are "True"/"False" or numbers, colours are colour numbers. Throws RuntimeError
// when the text does not convert or the property refuses the value.
void setPropertyText(Control& control, TextProperty property, const QString& text);
