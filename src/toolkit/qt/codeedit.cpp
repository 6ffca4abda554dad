/*
 * Passes the model's spans and choices to the editor and reports the user's answer through two
 * callbacks. Spans go to a highlighter on the editor's document, which formats the text block by
 * block. Choices fill a popup list whose events pass through the editor's event filter. From there
 * each showing ends either in take, which calls chosen, or in a plain hide, which calls dismissed;
 * taking_ tells the two apart.
 */
#include "toolkit/qt/codeedit.h"

#include "toolkit/colour.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QSyntaxHighlighter>
#include <QTextBlock>

// Spans are positions in the whole text; a block (a line) takes the part of each that falls inside it.
class SpanHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

    void setSpans(const QList<TextSpan>& spans)
    {
        // Equal spans stop here, since rehighlight goes through every block of the document again.
        if (spans == spans_)
            return;
        spans_ = spans;
        rehighlight();
    }

protected:
    void highlightBlock(const QString& text) override
    {
        const qsizetype first = currentBlock().position();
        const qsizetype end = first + text.size();
        for (const TextSpan& span : spans_) {
            // With a block at position 10 holding 5 characters, a span starting at 8 of length 4
            // gives from 10 and to 12, so the block's first two characters are formatted.
            const qsizetype from = std::max(span.start, first);
            const qsizetype to = std::min(span.start + span.length, end);
            if (from >= to)
                continue;
            QTextCharFormat format;
            if (span.color >= 0)
                format.setForeground(colourFromNumber(span.color));
            if (span.bold)
                format.setFontWeight(QFont::Bold);
            if (span.underline) {
                format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
                format.setUnderlineColor(Qt::red);
            }
            // This replaces the format of the range rather than merging it, so where spans overlap
            // the later one in the list wins whole.
            setFormat(int(from - first), int(to - from), format);
        }
    }

private:
    QList<TextSpan> spans_;
};

CodeEdit::CodeEdit(QWidget* parent)
    : QPlainTextEdit(parent), highlighter_(new SpanHighlighter(document())), popup_(new QListWidget(this))
{
    popup_->setWindowFlags(Qt::Popup);
    popup_->setSelectionMode(QAbstractItemView::SingleSelection);
    popup_->setFocusPolicy(Qt::NoFocus);
    popup_->setFocusProxy(this);
    popup_->installEventFilter(this);
    popup_->hide();
    connect(popup_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { take(popup_->row(item)); });
}

CodeEdit::~CodeEdit() = default;

void CodeEdit::setSpans(const QList<TextSpan>& spans) { highlighter_->setSpans(spans); }

void CodeEdit::showChoices(const TextChoices& choices)
{
    popup_->clear();
    // Emptying a list that is showing hides it outside take, so dismissed is called.
    if (choices.choices.isEmpty()) {
        popup_->hide();
        return;
    }
    for (const TextChoice& choice : choices.choices)
        popup_->addItem(choice.label);
    popup_->setCurrentRow(0);
    const int rows = std::min<int>(int(choices.choices.size()), 10);
    const int width = std::max(popup_->sizeHintForColumn(0) + 24, 200);
    const int height = popup_->sizeHintForRow(0) * rows + 2 * popup_->frameWidth();
    QPoint at = viewport()->mapToGlobal(cursorRect().bottomLeft());
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(std::min(at.x(), area.right() - width));
        // A list that would pass the screen's bottom goes above the cursor's line: with a bottom
        // of 1079, a top of 1000 and a height of 200, it ends at the cursor's top edge instead.
        if (at.y() + height > area.bottom())
            at.setY(viewport()->mapToGlobal(cursorRect().topLeft()).y() - height);
    }
    popup_->setGeometry(QRect(at, QSize(width, height)));
    popup_->show();
    popup_->raise();
}

void CodeEdit::take(int row)
{
    // The hide event arrives inside hide(), so the flag must be set around that call, or a choice
    // would also count as a dismissal.
    taking_ = true;
    popup_->hide();
    taking_ = false;
    // The row is -1 when the list has no current item; then neither callback runs.
    if (row >= 0 && chosen)
        chosen(row);
}

// While the list shows, it answers the keys that move in it and choose; every other key closes it and goes
// on to the text, as the author goes on typing.
bool CodeEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != popup_)
        return QPlainTextEdit::eventFilter(watched, event);
    if (event->type() == QEvent::Hide && !taking_) {
        if (dismissed)
            dismissed();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        take(popup_->currentRow());
        return true;
    case Qt::Key_Escape:
        popup_->hide();
        return true;
    default:
        // Hiding first means dismissed runs before the key changes the text.
        popup_->hide();
        QApplication::sendEvent(this, event);
        return true;
    }
}
