#include "view_centre_dialog.h"

#include "capture_time.h"
#include "messages.h"
#include "messages.h"
#include "numbers.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <array>
#include <cmath>

namespace moon {

namespace {

// A number typed in full, e.g. "139.7", "-35.5e0" or, as a Japanese input
// method types it, "１３９．７"; empty for anything else, so that a slip of the
// finger is reported instead of read as 0.
std::optional<double> typedNumber(const QString& text)
{
    bool ok = false;
    const double value = QString::fromStdString(withAsciiForms(text.toStdString())).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString notANumber(const QString& what, const QString& text)
{
    return QStringLiteral("%1「%2」が数として読めません。").arg(what, text);
}

// "+09:00": how far this computer's clock is ahead of UTC now.
QString localOffsetText()
{
    const int minutes = QDateTime::currentDateTime().offsetFromUtc() / 60;
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
        .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

QLabel* note(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setWordWrap(true);
    return label;
}

// The observer's site as last accepted, kept in the user's settings for the
// next opening of the dialog, in this run or a later one.
// In the order of ViewCentreDialog::siteBoxes.
constexpr std::array<const char*, 3> siteKeys{"observer/longitude", "observer/latitude", "observer/height"};

QSettings siteSettings()
{
    return QSettings(QStringLiteral("moon-unfold"), QStringLiteral("moon-unfold"));
}

QLineEdit* numberBox(const char* name, const QString& placeholder, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setPlaceholderText(placeholder);
    return box;
}

}  // namespace

ViewCentreOutcome viewCentreAt(const QDateTime& utc, const QString& lonText, const QString& latText,
                               const QString& heightText)
{
    std::optional<ObserverSite> site;
    const bool lonGiven = !lonText.trimmed().isEmpty();
    const bool latGiven = !latText.trimmed().isEmpty();
    if (lonGiven != latGiven)
        return {std::nullopt, QStringLiteral("観測地の経度と緯度は両方とも入れるか、両方とも空欄にしてください。")};
    if (lonGiven) {
        const std::optional<double> lon = typedNumber(lonText);
        if (!lon)
            return {std::nullopt, notANumber(QStringLiteral("経度"), lonText)};
        const std::optional<double> lat = typedNumber(latText);
        if (!lat)
            return {std::nullopt, notANumber(QStringLiteral("緯度"), latText)};
        const std::optional<double> height =
            heightText.trimmed().isEmpty() ? std::optional<double>(0.0) : typedNumber(heightText);
        if (!height)
            return {std::nullopt, notANumber(QStringLiteral("高さ"), heightText)};
        site = ObserverSite{*lon, *lat, *height};
    }
    const ApparentMoonResult result = apparentMoon(utcTime(utc), site);
    if (!result.moon)
        return {std::nullopt, describe(result.failure)};
    return {result.moon, QString()};
}

QString viewCentreReport(const ApparentMoon& moon)
{
    return QStringLiteral("座標系: 平均地球・極軸系\n"
                          "L0（中心の経度）: %1°\n"
                          "B0（中心の緯度）: %2°\n"
                          "自転軸の位置角 P: %3°\n"
                          "距離: %4 km\n"
                          "輝面比: %5")
        .arg(QString::number(moon.viewLonDeg, 'f', 3), QString::number(moon.viewLatDeg, 'f', 3),
             QString::number(moon.axisPositionAngleDeg, 'f', 3), QString::number(moon.distanceKm, 'f', 0),
             QString::number(moon.illuminatedFraction, 'f', 3));
}

ViewCentreDialog::ViewCentreDialog(const QString& photoFile, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewCentreDialog"));
    setWindowTitle(QStringLiteral("撮影日時から見かけの中心を計算"));

    time_ = new QDateTimeEdit(this);
    time_->setObjectName(QStringLiteral("captureTime"));
    time_->setTimeSpec(Qt::UTC);
    time_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    const std::optional<QDateTime> taken = captureTime(photoFile);
    QString source;
    if (!taken)
        source = QStringLiteral("写真に撮影時刻の記録がないため、今の時刻を入れました。");
    else if (taken->timeSpec() == Qt::LocalTime)
        source = QStringLiteral("写真の EXIF から読み込んだ時刻です。"
                                "EXIF に時差がないため、この計算機の時差で UTC に直しました。");
    else
        source = QStringLiteral("写真の EXIF から読み込んだ時刻です。");
    time_->setDateTime((taken ? *taken : QDateTime::currentDateTimeUtc()).toUTC());

    lon_ = numberBox("observerLon", QStringLiteral("例: 139.74"), this);
    lat_ = numberBox("observerLat", QStringLiteral("例: 35.68"), this);
    height_ = numberBox("observerHeight", QStringLiteral("0"), this);
    {
        const QSettings settings = siteSettings();
        for (std::size_t n = 0; n < siteKeys.size(); ++n)
            siteBoxes()[n]->setText(settings.value(QLatin1String(siteKeys[n])).toString());
    }

    result_ = note(QString(), "result", this);
    result_->setFrameShape(QFrame::StyledPanel);
    result_->setMinimumHeight(result_->fontMetrics().lineSpacing() * 5 + 12);
    result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("buttons"));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("撮影日時:"), time_);
    form->addRow(QString(), note(QStringLiteral("UTC（この計算機の時差 %1）").arg(localOffsetText()),
                                 "timeZoneNote", this));
    form->addRow(QString(), note(source, "timeSourceNote", this));
    form->addRow(QStringLiteral("観測地の経度（東経が正、度）:"), lon_);
    form->addRow(QStringLiteral("観測地の緯度（度）:"), lat_);
    form->addRow(QStringLiteral("観測地の高さ（m）:"), height_);
    form->addRow(QString(), note(QStringLiteral("経度と緯度を空欄にすると、地球の中心から見た値（地心）になります。"),
                                 "siteHint", this));
    form->addRow(result_);
    form->addRow(buttons_);

    connect(time_, &QDateTimeEdit::dateTimeChanged, this, &ViewCentreDialog::recalculate);
    for (QLineEdit* box : {lon_, lat_, height_})
        connect(box, &QLineEdit::textChanged, this, &ViewCentreDialog::recalculate);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(this, &QDialog::accepted, this, [this] {
        QSettings settings = siteSettings();
        for (std::size_t n = 0; n < siteKeys.size(); ++n)
            settings.setValue(QLatin1String(siteKeys[n]), siteBoxes()[n]->text());
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    recalculate();
}

void ViewCentreDialog::recalculate()
{
    outcome_ = viewCentreAt(time_->dateTime(), lon_->text(), lat_->text(), height_->text());
    // The Moon below the site's horizon is said under the figures, which OK
    // still takes.
    QString shown = outcome_.moon ? viewCentreReport(*outcome_.moon) : outcome_.message;
    if (outcome_.moon)
        if (const QString belowHorizon = moonBelowHorizon(*outcome_.moon); !belowHorizon.isEmpty())
            shown += QStringLiteral("\n") + belowHorizon;
    result_->setText(shown);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(outcome_.moon.has_value());
}

}  // namespace moon
