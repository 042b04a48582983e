// An analysis header that uses Qt.
#include <vector>
#include <QString>
