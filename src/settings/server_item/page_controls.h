#pragma once

#include <QString>

class CIntegerEdit;
class QCheckBox;
class QLineEdit;

// The controls of the server sheet's pages, named by their control ids.
QLineEdit* MakePageEdit(int id, int maxLength);
QCheckBox* MakePageCheck(int id, const QString& label);
// An integer field 1 to 65535 (a port).
CIntegerEdit* MakePortEdit(int id);
