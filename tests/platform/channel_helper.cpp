// Stands in for the running copy's end of the channel under descriptor
// pressure: limits itself to 64 open files, listens at the path of its first
// argument and says "listening". Once it has served its first request (as a
// copy that has run a while), it fills its descriptor table until only as
// many as the second argument are left, unless that is negative, and says
// "ready". It prints every request it is handed.
#include "platform/copy_channel.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr rlim_t kOpenFiles = 64;

void LeaveFree(int count) {
  std::vector<int> taken;
  for (int fd = 0; fd >= 0;) {
    fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) taken.push_back(fd);
  }
  for (int i = 0; i < count && !taken.empty(); ++i) {
    ::close(taken.back());
    taken.pop_back();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  const rlimit limit{kOpenFiles, kOpenFiles};
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 3;
  const int free = std::atoi(argv[2]);
  bool served = false;
  korrimo::CopyChannel channel([free, &served](const korrimo::CopyRequest& request) {
    std::fputs(korrimo::EncodeRequest(request).constData(), stdout);
    if (!served && free >= 0) LeaveFree(free);
    if (!served) std::fputs("ready\n", stdout);
    served = true;
    std::fflush(stdout);
  });
  if (!channel.Listen(QString::fromLocal8Bit(argv[1]))) return 4;
  std::puts("listening");
  std::fflush(stdout);
  return QCoreApplication::exec();
}
