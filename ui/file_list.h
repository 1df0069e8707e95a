// The file list File_List: every file of one directory, by name.
#pragma once

#include <QListWidget>
#include <QString>

namespace moon {

class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    // Lists the files of `dir`; false, with the list unchanged, when it is empty or
    // cannot be read.
    bool setPath(const QString& dir);
    QString path() const;
    // Reads the directory again (nothing before the first setPath); the selection
    // is cleared.
    void refresh();

    // The selected entry's index, -1 when none is selected.
    int selectedIndex() const;
    // The file name of entry `index`; empty when there is no such entry.
    QString entryText(int index) const;

signals:
    // The user clicked an entry or moved the selection with the keyboard.
    void fileClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString path_;
};

}  // namespace moon
