#include "DisplayText.h"

#include <algorithm>

namespace routerip::fw {

namespace {

constexpr QChar kEllipsis(0x2026);
// Elision would read it as a separator between alternative texts.
constexpr QChar kAlternativesSeparator(0x9C);

} // namespace

QString DisplayText(std::string_view bytes)
{
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    return text;
}

QString OneLineText(std::string_view bytes, qsizetype limit)
{
    // A UTF-8 character takes at most 4 bytes and at least one UTF-16 unit,
    // so this many bytes give more than `limit` units whenever more follow.
    const std::size_t read = std::min(bytes.size(), static_cast<std::size_t>(limit) * 4 + 4);
    QString text = DisplayText(bytes.substr(0, read));
    const bool cut = text.size() > limit || read < bytes.size();
    if (text.size() > limit)
        text.truncate(text[limit - 1].isHighSurrogate() ? limit - 1 : limit);

    QString line;
    line.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the LF that follows stands for both
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            line.append(QChar(u' '));
        else if (c == kAlternativesSeparator)
            line.append(QChar(QChar::ReplacementCharacter));
        else
            line.append(c);
    }
    if (cut)
        line.append(kEllipsis);
    return line;
}

} // namespace routerip::fw
