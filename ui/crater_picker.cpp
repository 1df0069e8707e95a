#include "crater_picker.h"

#include "crater_names.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace moon {

QString featureKindText(const std::string& kind)
{
    static const std::pair<const char*, const char*> kinds[] = {
        {"crater", "クレーター"},       {"satellite crater", "衛星クレーター"}, {"mare", "海"},
        {"lacus", "湖"},                {"sinus", "入江"},                      {"palus", "沼"},
        {"oceanus", "大洋"},            {"mons", "山"},                         {"promontorium", "岬"},
        {"rima", "谷（リマ）"},         {"rupes", "断崖"},                      {"dorsum", "尾根"},
        {"catena", "クレーター列"},     {"vallis", "谷"},                       {"planitia", "平原"},
        {"albedo feature", "アルベド模様"}, {"landing site", "着陸地点"},
    };
    for (const auto& [english, japanese] : kinds)
        if (kind == english)
            return QString::fromUtf8(japanese);
    return QString::fromStdString(kind);
}

CraterPicker::CraterPicker(const CraterCatalogue& catalogue, QWidget* parent)
    : QDialog(parent), catalogue_(catalogue)
{
    setWindowTitle(QStringLiteral("クレーター名から"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("名前の一部（大文字・小文字、アクセントは問いません）："), this));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("craterName"));
    layout->addWidget(name_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("craters"));
    list_->setMinimumSize(420, 260);
    layout->addWidget(list_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("buttons"));
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    layout->addWidget(buttons_);

    connect(name_, &QLineEdit::textChanged, this, &CraterPicker::listMatches);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    listMatches({});
}

void CraterPicker::listMatches(const QString& typed)
{
    matches_ = catalogue_.matching(typed.toStdString(), 50);
    list_->clear();
    for (const Crater* crater : matches_)
        list_->addItem(QStringLiteral("%1（%2、%3 km）　%4, %5")
                           .arg(QString::fromStdString(crater->name), featureKindText(crater->kind),
                                QString::number(crater->diameterKm, 'f', 1), catalogueDegrees(crater->lonDeg),
                                catalogueDegrees(crater->latDeg)));
    list_->setCurrentRow(matches_.empty() ? -1 : 0);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!matches_.empty());
}

const Crater* CraterPicker::chosen() const
{
    const int row = list_->currentRow();
    return row >= 0 && row < int(matches_.size()) ? matches_[std::size_t(row)] : nullptr;
}

}  // namespace moon
