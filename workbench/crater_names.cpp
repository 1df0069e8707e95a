#include "crater_names.h"

#include "catalogue_file.h"
#include "file_access.h"
#include "messages.h"
#include "translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>

#include <unistd.h>

namespace moon {
namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

QString craterCatalogueFile()
{
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/moon-unfold/moon-craters.csv");
    return QFileInfo::exists(installed) ? installed : QStringLiteral(MOON_CRATER_CATALOGUE);
}

LoadedCatalogue craterCatalogue(const QString& file)
{
    const QString path = file.isEmpty() ? craterCatalogueFile() : file;
    // Each file is read once and kept for the program's life: a name typed
    // again, a line of a session, a move of the pointer all look it up.
    static std::mutex guard;
    static std::map<QString, std::pair<std::unique_ptr<CraterCatalogue>, QString>> read;
    const std::lock_guard lock(guard);
    auto found = read.find(path);
    if (found == read.end()) {
        // Only a regular file is read: a named pipe would block for ever.
        const ReadableFile opened = openForReading(path);
        CatalogueFileResult result = opened.error ? CatalogueFileResult{}
                                                  : readCatalogueFile(descriptorFileName(opened.descriptor).toStdString());
        if (opened.descriptor >= 0)
            close(opened.descriptor);
        found = read.emplace(path, result.catalogue
                                       ? std::pair(std::make_unique<CraterCatalogue>(std::move(*result.catalogue)),
                                                   QString())
                                       : std::pair(nullptr, describe(result, path)))
                    .first;
    }
    return {found->second.first.get(), found->second.second};
}

CraterByName craterByName(const QString& name, const QString& file)
{
    const LoadedCatalogue loaded = craterCatalogue(file);
    if (!loaded.catalogue)
        return {std::nullopt, tr("\"%1\" is no position, and %2").arg(name, loaded.error)};
    const NameLookup lookup = loaded.catalogue->find(name.toStdString());
    if (lookup.crater)
        return {*lookup.crater, QString()};
    QStringList candidates;
    for (const Crater* crater : lookup.candidates)
        candidates << fromUtf8(crater->name);
    if (candidates.isEmpty())
        return {std::nullopt, tr("\"%1\" is no position and names no feature of the crater catalogue").arg(name)};
    return {std::nullopt, tr("\"%1\" is no position and names no feature of the crater catalogue; did you mean %2?")
                              .arg(name, candidates.join(QStringLiteral(", ")))};
}

QString catalogueDegrees(double degrees)
{
    return QString::number(degrees, 'g', 10);
}

QString craterText(const Crater& crater)
{
    return tr("%1 (%2, %3 km) at %4, %5")
        .arg(fromUtf8(crater.name), fromUtf8(crater.kind), QString::number(crater.diameterKm, 'f', 1),
             catalogueDegrees(crater.lonDeg), catalogueDegrees(crater.latDeg));
}

}  // namespace moon
