// Setting a property from the text of a game file, as the toolkit converts it: numbers through the data
// layer's locale-aware conversion (with "&H" hexadecimal), truth values as "True"/"False" or numbers, colours
// as colour numbers. A text that does not convert fails with a message that names the property and quotes
// the text; a value the property refuses fails in the setter with a message of the same form.
#include "toolkit/control.h"

#include "data/conversions.h"
#include "data/errors.h"

namespace {

const char* propertyName(TextProperty p)
{
    switch (p) {
    case TextProperty::Caption: return "Caption";
    case TextProperty::Text: return "Text";
    case TextProperty::Top: return "Top";
    case TextProperty::Left: return "Left";
    case TextProperty::Height: return "Height";
    case TextProperty::Width: return "Width";
    case TextProperty::FontName: return "FontName";
    case TextProperty::FontSize: return "FontSize";
    case TextProperty::FontBold: return "FontBold";
    case TextProperty::Visible: return "Visible";
    case TextProperty::Enabled: return "Enabled";
    case TextProperty::BackColor: return "BackColor";
    case TextProperty::ForeColor: return "ForeColor";
    case TextProperty::BorderStyle: return "BorderStyle";
    case TextProperty::Appearance: return "Appearance";
    case TextProperty::AutoRedraw: return "AutoRedraw";
    case TextProperty::AutoSize: return "AutoSize";
    }
    return "?";
}

// Runs a conversion and turns its failure into one that names the property.
template <typename Convert>
auto converted(TextProperty p, const QString& text, Convert convert)
{
    try {
        return convert(text);
    } catch (const RuntimeError&) {
        throw RuntimeError(
            QStringLiteral("Ungültiger Wert für %1: '%2'").arg(QLatin1String(propertyName(p)), text));
    }
}

} // namespace

void setPropertyText(Control& c, TextProperty p, const QString& text)
{
    const auto number = [&] { return converted(p, text, toNumber); };
    const auto truth = [&] { return converted(p, text, toBool); };
    const auto colour = [&] { return converted(p, text, toColour); };
    const auto whole = [&] { return int(converted(p, text, toInteger)); };
    switch (p) {
    case TextProperty::Caption: c.setCaption(text); break;
    case TextProperty::Text: c.setText(text); break;
    case TextProperty::Top: c.setTop(number()); break;
    case TextProperty::Left: c.setLeft(number()); break;
    case TextProperty::Height: c.setHeight(number()); break;
    case TextProperty::Width: c.setWidth(number()); break;
    case TextProperty::FontName: c.setFontName(text); break;
    case TextProperty::FontSize: c.setFontSize(number()); break;
    case TextProperty::FontBold: c.setFontBold(truth()); break;
    case TextProperty::Visible: c.setVisible(truth()); break;
    case TextProperty::Enabled: c.setEnabled(truth()); break;
    case TextProperty::BackColor: c.setBackColor(colour()); break;
    case TextProperty::ForeColor: c.setForeColor(colour()); break;
    case TextProperty::BorderStyle: c.setBorderStyle(whole()); break;
    case TextProperty::Appearance: c.setAppearance(whole()); break;
    case TextProperty::AutoRedraw: c.setAutoRedraw(truth()); break;
    case TextProperty::AutoSize: c.setAutoSize(truth()); break;
    }
}
