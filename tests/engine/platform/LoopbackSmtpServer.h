/*
 * Runs a background thread that accepts connections on the loopback address and answers each SMTP
 * line with a canned reply chosen by the mode. The constructor binds and listens before it starts
 * the thread, so a client can connect as soon as the object exists. Serve hands one connection at
 * a time to Session, which pulls lines through ReadLine and stores what it hears under the mutex
 * that Commands and Data also take. The destructor raises the stop flag, which the polling waits
 * notice, and then joins.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny SMTP server on 127.0.0.1 for the mail client's tests: it speaks just
// enough of the protocol for one client at a time and records what it was told.
class LoopbackSmtpServer {
public:
    enum class Mode { Accept, RejectLogin, Silent };

    explicit LoopbackSmtpServer(Mode mode = Mode::Accept) : _mode(mode) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so tests don't compete for a fixed one;
        // getsockname reads the choice back.
        address.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listen, 4);
        socklen_t length = sizeof address;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last: Serve uses the listening socket, and by now all members are initialised,
        // including those declared after the thread.
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackSmtpServer() {
        // The flag must come before the join, or Serve would never return. The socket is closed
        // after it, so the thread cannot poll a closed descriptor.
        _stop = true;
        _thread.join();
        ::close(_listen);
    }

    int Port() const { return _port; }
    std::vector<std::string> Commands() const {
        std::lock_guard lock(_mutex);
        return _commands;
    }
    std::string Data() const {
        std::lock_guard lock(_mutex);
        return _data;
    }

private:
    // Waits in slices of 20 ms so that a stop is noticed soon. A hang-up also counts as readable;
    // recv then returns 0 and ends the session.
    bool WaitReadable(int fd) {
        while (!_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    // Bytes past the line end stay in the buffer for the next call: "A\r\nB\r\n" gives "A" and
    // leaves "B\r\n".
    bool ReadLine(int fd, std::string& buffer, std::string& line) {
        while (true) {
            const auto end = buffer.find("\r\n");
            if (end != std::string::npos) {
                line = buffer.substr(0, end);
                buffer.erase(0, end + 2);
                return true;
            }
            if (!WaitReadable(fd)) return false;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // MSG_NOSIGNAL turns writing to a closed connection into an error instead of a SIGPIPE that
    // would end the test process.
    static void Say(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

    void Serve() {
        while (!_stop) {
            if (!WaitReadable(_listen)) return;
            const int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0) continue;
            Session(fd);
            ::close(fd);
        }
    }
    void Session(int fd) {
        if (_mode == Mode::Silent) {
            // Never greets: the client hangs until it gives up or is cancelled.
            std::string buffer, line;
            ReadLine(fd, buffer, line);
            return;
        }
        Say(fd, "220 localhost ESMTP test\r\n");
        std::string buffer, line;
        bool awaitingAuth = false;
        while (ReadLine(fd, buffer, line)) {
            Record(line);
            if (awaitingAuth) {
                // The line after the 334 prompt is taken as credentials whatever it contains, and
                // only that one line.
                awaitingAuth = false;
                Say(fd, _mode == Mode::Accept ? "235 2.7.0 Accepted\r\n" : "535 5.7.8 Bad credentials\r\n");
            } else if (line.rfind("EHLO", 0) == 0 || line.rfind("HELO", 0) == 0) {
                // A hyphen after the code announces more lines, a space marks the last. STARTTLS
                // is not offered, which the test for a server without TLS relies on.
                Say(fd, "250-localhost\r\n250-AUTH PLAIN\r\n250 SIZE 1000000\r\n");
            } else if (line == "AUTH PLAIN") {
                awaitingAuth = true;
                Say(fd, "334 \r\n");
            } else if (line.rfind("AUTH PLAIN ", 0) == 0) {
                Say(fd, _mode == Mode::Accept ? "235 2.7.0 Accepted\r\n" : "535 5.7.8 Bad credentials\r\n");
            } else if (line.rfind("MAIL FROM:", 0) == 0 || line.rfind("RCPT TO:", 0) == 0) {
                Say(fd, "250 OK\r\n");
            } else if (line == "DATA") {
                Say(fd, "354 Go ahead\r\n");
                // Message lines are collected here and not recorded as commands. The text is
                // published in one step before the 250 reply, so a client that sees the reply can
                // rely on Data().
                std::string data;
                while (ReadLine(fd, buffer, line) && line != ".") data += line + "\r\n";
                {
                    std::lock_guard lock(_mutex);
                    _data = data;
                }
                Say(fd, "250 Queued\r\n");
            } else if (line == "QUIT") {
                Say(fd, "221 Bye\r\n");
                return;
            } else {
                Say(fd, "502 Not implemented\r\n");
            }
        }
    }
    void Record(const std::string& line) {
        std::lock_guard lock(_mutex);
        _commands.push_back(line);
    }

    Mode _mode;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<std::string> _commands;
    std::string _data;
};
