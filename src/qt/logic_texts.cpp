// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/logic_texts.h"

#include "qt/file_names.h"

namespace zil::qt {
namespace {

// The one language state that translatedText, translatedReason and translatedMessage all read;
// setWindowLanguage replaces it for every later call.
Language shownLanguage = Language::German;

}  // namespace

Language windowLanguage() { return shownLanguage; }
void setWindowLanguage(Language language) { shownLanguage = language; }

QString translatedText(TextId id) { return fromUtf8(textIn(shownLanguage, id)); }

QString translatedReason(const Reason& reason) { return fromUtf8(reasonIn(shownLanguage, reason)); }

namespace {
// The arguments into a text of the program's only: a file name may hold "%1" itself.
QString withArguments(QString text, const std::vector<std::string>& arguments) {
    // Higher numbers are replaced first, so "%1" never eats the start of "%10" or "%11": done the
    // other way, "%11" would become the first argument followed by "1".
    for (std::size_t i = arguments.size(); i-- > 0;) {
        text.replace(u'%' + QString::number(i + 1), fromUtf8(arguments[i]));
    }
    return text;
}
}  // namespace

QString translatedMessage(const Message& message) {
    QString text = withArguments(translatedText(message.text), message.arguments);
    // An empty path adds nothing; the reason, if any, follows in parentheses and gets the same
    // arguments as the text.
    if (!message.path.empty()) text += u' ' + shownPath(message.path);
    if (message.reason) {
        text += QStringLiteral(" (") +
                withArguments(translatedReason(*message.reason), message.arguments) + u')';
    }
    return text;
}

}  // namespace zil::qt
