/*
 * Checks how a StaticText shows its text through its Qt label widget. It is shown whole when it
 * fits, and cut with an ellipsis when too wide or too long. Line breaks are drawn as spaces unless
 * the label is multi-line, and black text follows the theme. The fixture sizes the label as
 * routerIPField is sized, 129 by 20 at text size 14, and reads back both the widget's text and
 * what it draws.
 */
#include "framework/ClassRegistry.h"
#include "framework/LabelWidget.h"
#include "framework/StaticText.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <string>

namespace routerip::fw {
namespace {

// The single ellipsis character, not three dots.
constexpr QChar kEllipsis(0x2026);

// A label of the value's size and text size.
class LabelTest : public testing::Test {
protected:
    LabelTest()
    {
        label->SetTextSize(14);
        label->SetWidth(129);
        label->SetHeight(20);
    }
    LabelWidget& Widget() const { return *static_cast<LabelWidget*>(label->Widget()); }
    // grab renders the widget, so two texts can be compared by their pixels.
    QImage Drawn() const { return Widget().grab().toImage(); }

    Ref<StaticText> label = NewObject<StaticText>();
};

TEST_F(LabelTest, ATextThatFitsIsShownWhole)
{
    label->SetText("203.0.113.7");
    EXPECT_EQ(Widget().ShownText(), QStringLiteral("203.0.113.7"));
}

// A hard cut at the edge would show another address with no sign of the loss.
TEST_F(LabelTest, ATextWiderThanTheLabelEndsInAnEllipsis)
{
    const std::string text = "Adresse: 203.0.113.7 2001:db8:85a3::8a2e:370:7334";
    label->SetText(text);
    const QString shown = Widget().ShownText();
    EXPECT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
    // What precedes the ellipsis must be a start of the text, so the cut falls only at the end.
    EXPECT_TRUE(QStringLiteral("Adresse: 203.0.113.7").startsWith(shown.chopped(1))) << shown.toStdString();
    // The shown text must fit the label's 129 pixel width.
    EXPECT_LE(Widget().fontMetrics().horizontalAdvance(shown), 129);
    // The stored Text stays whole; only the display is cut.
    EXPECT_EQ(label->Text(), text);
}

TEST_F(LabelTest, LineBreaksAreDrawnExactlyAsSpacesOnOneLine)
{
    // CR LF and LF each become one space, so both renders must match pixel for pixel.
    label->SetText("<html>\r\n<head>\n");
    const QImage broken = Drawn();
    label->SetText("<html> <head> ");
    EXPECT_EQ(broken, Drawn());
}

// Only a bounded start of a huge text reaches Qt; the rest is marked as cut.
TEST_F(LabelTest, AHugeTextIsCutBeforeItIsLaidOut)
{
    // 8 << 20 is 8388608 bytes of x after one line break.
    const std::string huge = "<html>\n" + std::string(8 << 20, 'x');
    label->SetText(huge);
    const QString given = Widget().text();
    // Fewer than 10000 UTF-16 units reach the widget, the line break still shows as a space, and
    // Text keeps the full size.
    EXPECT_LT(given.size(), 10000);
    EXPECT_TRUE(given.startsWith(QStringLiteral("<html> x")));
    EXPECT_TRUE(given.endsWith(kEllipsis));
    EXPECT_TRUE(Widget().ShownText().endsWith(kEllipsis));
    EXPECT_EQ(label->Text().size(), huge.size());
}

TEST_F(LabelTest, ACutNeverSplitsACharacter)
{
    std::string faces = "x"; // shifts every character beyond 16 bits off an even position
    for (int i = 0; i < (8 << 10); ++i)
        faces += "\xF0\x9F\x98\x80";
    label->SetText(faces);
    // isValidUtf16 fails if the cut leaves half of a surrogate pair.
    EXPECT_TRUE(Widget().text().isValidUtf16());
    EXPECT_TRUE(Widget().text().startsWith(QString::fromUtf8("x\xF0\x9F\x98\x80")));
    EXPECT_TRUE(Widget().text().endsWith(kEllipsis));

    // 8192 bytes forming no valid character must become replacement characters and still be cut.
    label->SetText(std::string(8 << 10, '\xE2')); // broken bytes only
    EXPECT_TRUE(Widget().text().startsWith(QChar::ReplacementCharacter));
    EXPECT_TRUE(Widget().text().endsWith(kEllipsis));
}

TEST_F(LabelTest, MultiLineKeepsItsLineBreaksAndWraps)
{
    label->SetText("first\nsecond");
    // Set after the text, so the widget must rework its text from the stored one in both
    // directions.
    label->SetMultiLine(true);
    EXPECT_EQ(Widget().text(), QStringLiteral("first\nsecond"));
    EXPECT_TRUE(Widget().wordWrap());
    label->SetMultiLine(false);
    EXPECT_EQ(Widget().text(), QStringLiteral("first second"));
}

TEST(LabelColour, BlackFollowsTheThemeAndAnyOtherColourIsDrawnAsGiven)
{
    // Saved so that the palette can be put back for later tests.
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    QApplication::setPalette(dark);

    Ref<StaticText> label = NewObject<StaticText>();
    QWidget* widget = label->Widget();
    // Black maps to the theme's window text, here 0xEE grey. Any other colour is used as given,
    // and going back to black follows the theme again.
    label->SetTextColor(Color{0x00, 0x00, 0x00});
    EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(0xEE, 0xEE, 0xEE));
    label->SetTextColor(Color{0xCC, 0x11, 0x22});
    EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(0xCC, 0x11, 0x22));
    label->SetTextColor(Color{0x00, 0x00, 0x00});
    EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(0xEE, 0xEE, 0xEE));
    // TextColor still reports the black that was set, not the theme colour drawn.
    EXPECT_EQ(label->TextColor(), (Color{0x00, 0x00, 0x00}));

    QApplication::setPalette(original);
}

} // namespace
} // namespace routerip::fw
