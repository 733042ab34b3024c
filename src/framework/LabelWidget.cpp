#include "LabelWidget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace routerip::fw {

LabelWidget::LabelWidget()
{
    setTextFormat(Qt::PlainText);
}

QRect LabelWidget::TextRect() const
{
    const int inset = margin();
    return contentsRect().adjusted(inset, inset, -inset, -inset);
}

QString LabelWidget::ShownText() const
{
    const int width = TextRect().width();
    // Measured as Qt measures a label's text, so that a text which fits but
    // for a fraction of a pixel is not elided.
    if (wordWrap() || fontMetrics().horizontalAdvance(text()) <= width)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, width);
}

void LabelWidget::paintEvent(QPaintEvent* event)
{
    if (wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, TextRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}

} // namespace routerip::fw
