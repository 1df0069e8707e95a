#include "close_up_dialog.h"

#include "crater_names.h"
#include "crater_picker.h"
#include "translations.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace moon {
namespace {

QLineEdit* textBox(const QString& text, const char* name, const QString& placeholder, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setPlaceholderText(placeholder);
    return box;
}

}  // namespace

CloseUpDialog::CloseUpDialog(const CloseUpTexts& start, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CloseUpDialog"));
    setWindowTitle(moon::tr("Close-up registration"));
    place_ = textBox(start.place, "closeUpPlace", moon::tr("a feature's name, or LON,LAT"), this);
    scale_ = textBox(start.kmPerPixel, "closeUpScale", moon::tr("for example 0.55"), this);
    time_ = textBox(start.time, "closeUpTime", moon::tr("for example 2026-12-20T02:00:00Z"), this);
    mirrored_ = new QCheckBox(moon::tr("Mirror-reversed (a star diagonal)"), this);
    mirrored_->setObjectName(QStringLiteral("closeUpMirrored"));
    mirrored_->setChecked(start.mirrored);
    auto* pick = new QPushButton(moon::tr("From a crater's name..."), this);
    pick->setObjectName(QStringLiteral("closeUpPick"));
    pick->setAutoDefault(false);
    auto* placeRow = new QHBoxLayout;
    placeRow->addWidget(place_);
    placeRow->addWidget(pick);

    auto* about = new QLabel(moon::tr("A close-up that shows no limb is matched against the Moon lit as at the time it "
                                "was taken, over every rotation and place about the rough centre, at about its "
                                "scale; the view centre is the one the window's boxes give."),
                             this);
    about->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));

    auto* form = new QFormLayout(this);
    form->addRow(about);
    form->addRow(moon::tr("Rough centre:"), placeRow);
    form->addRow(moon::tr("Scale (km per pixel):"), scale_);
    form->addRow(moon::tr("Time taken:"), time_);
    form->addRow(QString(), mirrored_);
    form->addRow(buttons);

    connect(pick, &QPushButton::clicked, this, &CloseUpDialog::pickFeature);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CloseUpTexts CloseUpDialog::texts() const
{
    return {place_->text(), scale_->text(), time_->text(), mirrored_->isChecked()};
}

void CloseUpDialog::pickFeature()
{
    const LoadedCatalogue loaded = craterCatalogue();
    if (!loaded.catalogue) {
        QMessageBox::warning(this, windowTitle(), loaded.error);
        return;
    }
    CraterPicker picker(*loaded.catalogue, this);
    if (picker.exec() == QDialog::Accepted && picker.chosen())
        place_->setText(QString::fromStdString(picker.chosen()->name));
}

}  // namespace moon
