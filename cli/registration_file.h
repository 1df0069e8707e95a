// A registration kept in a file: --save-registration writes the one a
// develop used, --registration develops another photograph of the same
// framing (another colour channel, another frame) with it.
#pragma once

#include "camera_choice.h"
#include "registered_photo.h"

#include <QJsonObject>
#include <QString>

#include <variant>

namespace moon {

struct SavedRegistration {
    Registration registration;
    ViewCentre view;
    CameraChoice camera;
    int photoWidth = 0;
    int photoHeight = 0;
};

// The file's object: `registration`, the object --json reports, with the view
// centre it holds for and the photo's size beside it.
QJsonObject savedRegistrationJson(const QJsonObject& registration, ViewCentre view, int photoWidth,
                                  int photoHeight);

// The registration saved in `file`, or why it cannot be used: the file
// unreadable, not such an object, or numbers that cannot be (a scale of 0, a
// camera inside the Moon, a squeeze of half or more).
std::variant<SavedRegistration, QString> readRegistrationFile(const QString& file);

}  // namespace moon
