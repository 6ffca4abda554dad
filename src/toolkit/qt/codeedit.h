// The widget of a multi-line text box: a plain text editor that draws the looks the model gives stretches of
// its text (TextSpan: colour, bold, a wavy line under what is wrong) and shows the choices the model offers at
// the cursor in a list that pops up there. Choosing goes back to the model, which makes the edit.
#pragma once

#include "toolkit/control.h"

#include <QPlainTextEdit>
#include <functional>

class QListWidget;
class SpanHighlighter;

class CodeEdit : public QPlainTextEdit {
public:
    explicit CodeEdit(QWidget* parent);
    ~CodeEdit() override;

    void setSpans(const QList<TextSpan>& spans);
    // Shows the choices' labels below the cursor, the first one chosen; hides the list when there are none.
    void showChoices(const TextChoices& choices);

    std::function<void(int)> chosen;   // the user took choice i (Return, Tab, a click)
    std::function<void()> dismissed;   // the list went away without a choice (Escape, a click elsewhere)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(int row);

    SpanHighlighter* highlighter_;
    QListWidget* popup_;
    bool taking_ = false;
};
