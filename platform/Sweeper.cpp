// The sweeper of the folders that a program leaves where it ends without removing them.
//
// A destructor is not reached where a signal ends the program, as Ctrl+C, SIGTERM, a hang-up or SIGKILL do,
// nor where it crashes; and removing a tree is no work for a signal handler. So the first folder starts a
// sweeper, a companion of the program's, which is told of each folder before it is made, once it is, and as
// it is removed, over a connection that only the program and the processes that it forks hold. Once the last
// of them has closed its end, however that came, the sweeper removes the folders still there, as the program
// would have. It is in a session of its own, with no terminal, so that neither a signal to the program's
// whole group nor one that a terminal sends reaches it (see startCompanion). The program's own signals stay
// as they were.
#include "platform/Sweeper.h"

#include "platform/Process.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <system_error>

namespace platform {
namespace {

/// The most folders that the sweeper keeps at once.
constexpr std::size_t MOST_FOLDERS = 256;

/// The most folders deep that a removal holds open at once. One deeper is moved up to the top, to be removed
/// from there in another round, so that a tree of any depth goes with a few descriptors and pages of stack.
constexpr int DEEPEST = 16;

/// What the sweeper is told of a folder, which it knows by its name: '+' before the folder is made, with the
/// folder that it is made in as the descriptor that comes with the word; '=' once it is made, with its device
/// and inode; and '-' where it could not be made, or has been removed.
struct Word {
    Word() = default;
    Word(char told, std::string_view folder, dev_t madeOn = 0, ino_t madeAs = 0)
        : change(told), device(madeOn), inode(madeAs) {
        folder.copy(name.data(), name.size() - 1);
    }

    char change = 0;
    dev_t device = 0;
    ino_t inode = 0;
    std::array<char, NAME_MAX + 1> name{};
};

/// A message of one word, with room for a descriptor that comes with it.
struct Message {
    explicit Message(Word& word) : part{&word, sizeof word} {
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control.data();
        header.msg_controllen = control.size();
    }
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    iovec part;
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int))> control{};
    msghdr header{};
};

/// A folder that the sweeper keeps, by the last word of it, and the folder that it is in. A place with no
/// name is free.
struct Kept {
    Word told;
    int in = -1;
};

/// Removes all that `folder` holds on the file system `device`, and nothing that a link in it leads to, and
/// returns whether it moved a folder up into `top` for another round. It allocates nothing, as the sweeper
/// may not.
bool removeBelow(int folder, int top, int depth, dev_t device) {
    alignas(dirent64) std::array<char, 2048> entries{};
    bool moved = false;
    for (ssize_t got = 0; (got = ::getdents64(folder, entries.data(), entries.size())) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries.data() + at);
            at += entry->d_reclen;
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            // Anything but a folder goes at once, a link too, rather than what it leads to.
            if (entry->d_type != DT_DIR && (::unlinkat(folder, entry->d_name, 0) == 0 || errno != EISDIR))
                continue;
            if (depth == DEEPEST) {
                // Named by its inode, which no other folder on the device has.
                std::array<char, 32> up{"deep-"};
                std::to_chars(up.data() + 5, up.data() + up.size() - 1, entry->d_ino);
                moved |= ::renameat2(folder, entry->d_name, top, up.data(), RENAME_NOREPLACE) == 0;
                continue;
            }
            const int inner =
                ::openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0)
                continue;
            // Nor does it enter another file system mounted in it.
            struct stat status {};
            if (::fstat(inner, &status) == 0 && status.st_dev == device)
                moved |= removeBelow(inner, top, depth + 1, device);
            ::close(inner);
            ::unlinkat(folder, entry->d_name, AT_REMOVEDIR);
        }
    }
    return moved;
}

/// Removes the folder `name` in the folder `in` with all it holds, where it is still the one of `device` and
/// `inode`.
void removeFolder(int in, const char* name, dev_t device, ino_t inode) {
    const int folder = ::openat(in, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    struct stat status {};
    if (::fstat(folder, &status) == 0 && status.st_dev == device && status.st_ino == inode) {
        while (removeBelow(folder, folder, 0, device))
            ::lseek(folder, 0, SEEK_SET);
        ::unlinkat(in, name, AT_REMOVEDIR);
    }
    ::close(folder);
}

/// Takes note of a word, and of the descriptor `in` that came with it, if any. A '+' takes a free place,
/// the others the place of that name. Where all the places are taken, the folder is not kept, and nobody is
/// told: it goes with its object alone.
void note(std::span<Kept> folders, const Word& word, int in) {
    const std::string_view name = word.name.data();
    const auto place = std::ranges::find_if(folders, [&](const Kept& kept) {
        return word.change == '+' ? kept.told.name[0] == '\0' : kept.told.name.data() == name;
    });
    if (word.change == '+' && place != folders.end() && in >= 0 && !name.empty()) {
        *place = {word, in};
        return;
    }
    if (in >= 0)
        ::close(in);
    if (word.change == '=' && place != folders.end())
        place->told = word;
    if (word.change == '-' && place != folders.end()) {
        ::close(place->in);
        *place = {};
    }
}

/// Keeps the folders that it is told of over `from` until the program and all it forked have closed their
/// ends, and then removes those left.
void sweep(int from) {
    void* const memory = ::mmap(nullptr, sizeof(Kept) * MOST_FOLDERS, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        ::_exit(1);
    auto& folders = *new (memory) std::array<Kept, MOST_FOLDERS>();
    for (;;) {
        Word word;
        Message message(word);
        const ssize_t got = ::recvmsg(from, &message.header, MSG_CMSG_CLOEXEC);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        int in = -1;
        if (const cmsghdr* attached = CMSG_FIRSTHDR(&message.header);
            attached != nullptr && attached->cmsg_level == SOL_SOCKET && attached->cmsg_type == SCM_RIGHTS)
            std::memcpy(&in, CMSG_DATA(attached), sizeof in);
        word.name.back() = '\0';
        note(folders, word, in);
    }

    for (const Kept& kept : folders) {
        if (kept.told.change == '=')
            removeFolder(kept.in, kept.told.name.data(), kept.told.device, kept.told.inode);
        else if (kept.told.change == '+')
            // Made, if at all, by a program that ended before it said so, and so before anything was put in
            // it: only an empty folder goes.
            ::unlinkat(kept.in, kept.told.name.data(), AT_REMOVEDIR);
    }
}

/// The program's end of the connection to the sweeper, started with the first call; -1 where it could not
/// start, and the folders go only with their objects.
int sweeper() {
    static const int connection = [] {
        std::array<int, 2> ends{};
        // Each word whole, and no SIGPIPE for one to a sweeper that has gone.
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends.data()) != 0)
            return -1;
        const int error = startCompanion(
            "brimlow sweeper", {ends[0]}, [&] { sweep(ends[0]); }, Standing::OnItsOwn);
        ::close(ends[0]);
        if (error == 0)
            return ends[1];
        ::close(ends[1]);
        return -1;
    }();
    return connection;
}

/// Tells the sweeper `word`, with the descriptor `in` where one is given.
void tell(const Word& word, int in = -1) {
    const int to = sweeper();
    if (to < 0)
        return;
    Message message(const_cast<Word&>(word));
    if (in < 0) {
        message.header.msg_controllen = 0;
    } else {
        cmsghdr* const attached = CMSG_FIRSTHDR(&message.header);
        attached->cmsg_level = SOL_SOCKET;
        attached->cmsg_type = SCM_RIGHTS;
        attached->cmsg_len = CMSG_LEN(sizeof in);
        std::memcpy(CMSG_DATA(attached), &in, sizeof in);
    }
    ::sendmsg(to, &message.header, MSG_NOSIGNAL);
}

/// `prefix` and twelve letters or digits at random.
std::string randomName(std::string_view prefix) {
    constexpr std::string_view symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 12> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        return {};
    std::string name(prefix);
    for (const unsigned char byte : bytes)
        name += symbols[byte % symbols.size()];
    return name;
}

} // namespace

SweptFolder::SweptFolder(const std::filesystem::path& in, std::string_view prefix)
    : in_(::open(in.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    int error = in_ < 0 ? errno : 0;
    struct stat made {};
    // Tried again where the name is taken, as by a folder of an earlier program's.
    for (int tries = 0; error == 0 && name_.empty(); ++tries) {
        name_ = randomName(prefix);
        if (name_.empty() || name_.size() > NAME_MAX) {
            error = name_.empty() ? errno : ENAMETOOLONG;
            break;
        }
        // Told first, so that a program that ends meanwhile leaves no folder that the sweeper does not know.
        tell({'+', name_}, in_);
        if (::mkdirat(in_, name_.c_str(), 0700) == 0 &&
            ::fstatat(in_, name_.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0)
            break;
        error = errno;
        tell({'-', name_});
        name_.clear();
        if (error == EEXIST && tries < 100)
            error = 0;
    }
    if (error != 0) {
        if (in_ >= 0)
            ::close(in_);
        throw std::system_error(error, std::generic_category(), "cannot make a folder in " + in.string());
    }
    device_ = made.st_dev;
    inode_ = made.st_ino;
    tell({'=', name_, device_, inode_});
    path_ = in / name_;
}

SweptFolder::~SweptFolder() {
    removeFolder(in_, name_.c_str(), device_, inode_);
    tell({'-', name_});
    ::close(in_);
}

} // namespace platform
