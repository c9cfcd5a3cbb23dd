#include "platform/x11/account.h"

#include "platform/file_names.h"

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace korrimo {
namespace {

std::vector<gid_t> HeldGroups() {
  std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
  const int count = ::getgroups(int(groups.size()), groups.data());
  groups.resize(std::size_t(std::max(count, 0)));
  groups.push_back(::getegid());
  return groups;
}

}  // namespace

bool IsSuperUser() { return ::geteuid() == 0; }

QStringList HeldGroupNames() {
  QStringList names;
  for (const gid_t gid : HeldGroups()) {
    const group* entry = ::getgrgid(gid);
    if (entry == nullptr) continue;
    const QString name = DecodeName(entry->gr_name);
    if (!names.contains(name)) names.append(name);
  }
  return names;
}

}  // namespace korrimo
