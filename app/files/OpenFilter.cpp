/*
 * Builds the text that lists the file types of an open dialog and turns it into Qt's name filters.
 * BuildOpenFilter joins descriptions and extensions into pairs of description and patterns
 * separated by "|", and ToQtNameFilters walks those pairs. A description is found by position, so
 * the order of DescribedExtensions and the order of the description string must stay in step.
 */
#include "app/files/OpenFilter.h"

namespace {

// The file types that have a description of their own, in description order.
const QStringList& DescribedExtensions()
{
    // Inserting an entry in the middle shifts the description of each one after it.
    static const QStringList table = {
        QStringLiteral("tavlo"), QStringLiteral("pen"), QStringLiteral("pnt"), QStringLiteral("dhw"),
        QStringLiteral("dnd"),   QStringLiteral("dnt"), QStringLiteral("top"), QStringLiteral("irx"),
        QStringLiteral("eli"),   QStringLiteral("nik"), QStringLiteral("pgd"), QStringLiteral("pgc"),
        QStringLiteral("svg"),   QStringLiteral("ps")};
    return table;
}

QString PatternList(const QStringList& extensions, const QString& separator)
{
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns += QStringLiteral("*.") + extension;
    }
    return patterns.join(separator);
}

} // namespace

QString BuildOpenFilter(const QString& descriptions, const QStringList& extensions)
{
    // Empty parts are dropped before counting, so an empty description would move the later ones
    // one place forward.
    const QStringList items = descriptions.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (items.isEmpty()) {
        return {};
    }
    QString filter;
    if (!extensions.isEmpty()) {
        filter += items.first() + QStringLiteral(" (") + PatternList(extensions, QStringLiteral("; ")) +
                  QStringLiteral(")|") + PatternList(extensions, QStringLiteral(";")) + QLatin1Char('|');
    }
    for (const QString& extension : extensions) {
        const qsizetype position = DescribedExtensions().indexOf(extension);
        // Item 0 is the combined entry and the last item is "all files", so neither may serve as a
        // type's description. With three items, "tavlo" (position 0) takes item 1, while "pen"
        // (position 1) would reach item 2, the last, and gets no entry. It still stands in the
        // combined pattern list.
        if (position >= 0 && position + 1 < items.size() - 1) {
            filter += items[position + 1] + QStringLiteral(" (*.") + extension + QStringLiteral(")|*.") +
                      extension + QLatin1Char('|');
        }
    }
    filter += items.last() + QStringLiteral(" (*.*)|*.*||");
    return filter;
}

QStringList ToQtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList nameFilters;
    // The closing "||" splits into empty parts, and an empty description ends the walk. A last
    // part without a partner is left out.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        QString description = parts[i];
        // The last " (" is searched so that parentheses earlier in a description survive: "Ink
        // (old) (*.pen)" becomes "Ink (old)". Only a text ending in ")" is cut.
        const qsizetype shown = description.lastIndexOf(QStringLiteral(" ("));
        if (shown > 0 && description.endsWith(QLatin1Char(')'))) {
            description.truncate(shown);
        }
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!pattern.trimmed().isEmpty()) {
                patterns += pattern.trimmed();
            }
        }
        nameFilters += description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return nameFilters;
}
