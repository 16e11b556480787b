// Code-page-437 text told plain sixteen bytes at a time: every length about
// the sixteen and thirty-two bytes read at once, with one byte of each edge
// value at every place, against the same told and converted byte by byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen_buffer.h"

TEST(PlainText, EveryEdgeByteAtEveryPlaceOfEveryLength) {
    const auto plain = [](unsigned char code) { return code >= 32 && code <= 126; };
    const unsigned char edges[] = {0, 9, 31, 32, 65, 126, 127, 128, 179, 255};
    for (std::size_t length = 0; length <= 49; ++length) {
        const std::string line(length, 'a');
        ASSERT_TRUE(Cp437::isPlain(line)) << length;
        for (std::size_t place = 0; place < length; ++place) {
            for (const unsigned char edge : edges) {
                std::string text = line;
                text[place] = static_cast<char>(edge);
                EXPECT_EQ(Cp437::isPlain(text), plain(edge)) << int(edge) << " at " << place << " of " << length;
                std::string expected;
                for (const char byte : text)
                    expected += plain(static_cast<unsigned char>(byte)) ? std::string(1, byte)
                                                                          : cp437ToUtf8(static_cast<unsigned char>(byte));
                for (const auto controls : {Cp437::Controls::Glyphs, Cp437::Controls::Raw}) {
                    const bool raw = controls == Cp437::Controls::Raw && edge < 128;
                    std::string room(text.size() * Cp437::MaxUtf8, '\0');
                    room.resize(Cp437::writeUtf8(room.data(), text, controls));
                    if (!raw) ASSERT_EQ(room, expected) << int(edge) << " at " << place << " of " << length;
                    else ASSERT_EQ(room, text) << int(edge) << " at " << place << " of " << length;
                }
            }
        }
    }
}
