#pragma once

#include <QString>

#include <vector>

namespace vocalyte {

/// An emoji avatar, one of the fixed list `Avatar::all()`.
struct Avatar {
    qint64 id = 0;
    QString emoji;
    QString name;

    /// The twelve avatars in their fixed order; `id` is the position in this list.
    static const std::vector<Avatar>& all();

    friend bool operator==(const Avatar&, const Avatar&) = default;
};

} // namespace vocalyte
