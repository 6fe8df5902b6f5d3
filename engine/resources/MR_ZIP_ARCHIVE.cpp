#include "engine/resources/MR_ZIP_ARCHIVE.h"

#include "engine/resources/MR_ZIP_CRYPT.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace MRV
{
    namespace
    {
        constexpr unsigned long FLAG_ENCRYPTED = 1u;
        constexpr unsigned long FLAG_DATA_DESCRIPTOR = 8u;
        constexpr int METHOD_STORED = 0;
        constexpr int METHOD_DEFLATED = Z_DEFLATED;
        constexpr int NAME_BUFFER = 1024;

        // Closes the archive on every path out of a reader.
        struct MS_ZIP_HANDLE
        {
            unzFile file;
            explicit MS_ZIP_HANDLE(const std::string& path) : file(unzOpen(path.c_str())) {}
            ~MS_ZIP_HANDLE()
            {
                if (file)
                    unzClose(file);
            }
            MS_ZIP_HANDLE(const MS_ZIP_HANDLE&) = delete;
            MS_ZIP_HANDLE& operator=(const MS_ZIP_HANDLE&) = delete;
        };

        // Reads the current entry's stored bytes (still compressed and encrypted).
        bool fReadRawBytes(unzFile file, unsigned long size, std::vector<unsigned char>& raw)
        {
            int method = 0;
            if (unzOpenCurrentFile2(file, &method, nullptr, 1) != UNZ_OK)
                return false;
            raw.resize(size);
            size_t done = 0;
            while (done < size)
            {
                unsigned chunk = static_cast<unsigned>(std::min<size_t>(size - done, 1u << 30));
                int got = unzReadCurrentFile(file, raw.data() + done, chunk);
                if (got <= 0)
                    break;
                done += static_cast<size_t>(got);
            }
            unzCloseCurrentFile(file);
            return done == size;
        }

        // Strips and checks the 12-byte header of an encrypted entry; on success
        // the rest of raw is plain (still compressed) data starting at *offset.
        bool fDecrypt(std::vector<unsigned char>& raw, const unz_file_info& info,
                      const char* password, size_t& offset)
        {
            if (!password || !*password || raw.size() < ZIP_CRYPT_HEADER_SIZE)
                return false;
            MS_ZIP_KEYS keys;
            fZipCryptInit(keys, password);
            fZipDecrypt(keys, raw.data(), raw.size());
            unsigned char check = (info.flag & FLAG_DATA_DESCRIPTOR)
                ? static_cast<unsigned char>((info.dosDate >> 8) & 0xff)
                : static_cast<unsigned char>((info.crc >> 24) & 0xff);
            if (raw[ZIP_CRYPT_HEADER_SIZE - 1] != check)
                return false;
            offset = ZIP_CRYPT_HEADER_SIZE;
            return true;
        }

        bool fInflate(const unsigned char* in, size_t inSize, unsigned char* out, size_t outSize)
        {
            z_stream stream;
            std::memset(&stream, 0, sizeof(stream));
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
                return false;
            stream.next_in = const_cast<unsigned char*>(in);
            stream.avail_in = static_cast<uInt>(inSize);
            // One spare byte: a stream that inflates to more than the entry's size
            // is caught instead of silently cut.
            stream.next_out = out;
            stream.avail_out = static_cast<uInt>(outSize + 1);
            int result = inflate(&stream, Z_FINISH);
            size_t produced = stream.total_out;
            inflateEnd(&stream);
            return result == Z_STREAM_END && produced == outSize;
        }

        // Turns the current entry into checked plain bytes in a fresh buffer.
        int fReadCurrentEntry(unzFile file, const char* password, MS_ZIP_DATA& out)
        {
            unz_file_info info;
            if (unzGetCurrentFileInfo(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
                return -1;
            int method = static_cast<int>(info.compression_method);
            if (method != METHOD_STORED && method != METHOD_DEFLATED)
                return -1;
            if (info.uncompressed_size > ZIP_MAX_ENTRY_SIZE || info.compressed_size > ZIP_MAX_ENTRY_SIZE)
                return -1;
            std::vector<unsigned char> raw;
            if (!fReadRawBytes(file, info.compressed_size, raw))
                return -1;
            size_t offset = 0;
            if ((info.flag & FLAG_ENCRYPTED) && !fDecrypt(raw, info, password, offset))
                return -1;
            size_t size = info.uncompressed_size;
            unsigned char* buffer = static_cast<unsigned char*>(std::malloc(size + 2));
            if (!buffer)
                return -1;
            const unsigned char* body = raw.data() + offset;
            size_t bodySize = raw.size() - offset;
            bool ok = false;
            if (method == METHOD_DEFLATED)
                ok = fInflate(body, bodySize, buffer, size);
            else if (bodySize == size)
            {
                if (size > 0)
                    std::memcpy(buffer, body, size);
                ok = true;
            }
            if (ok)
                ok = crc32(0L, buffer, static_cast<uInt>(size)) == info.crc;
            if (!ok)
            {
                std::free(buffer);
                return -1;
            }
            buffer[size] = 0;
            out.data = buffer;
            out.size = size;
            return 1;
        }

        bool fCurrentName(unzFile file, std::string& name)
        {
            char buffer[NAME_BUFFER];
            unz_file_info info;
            if (unzGetCurrentFileInfo(file, &info, buffer, sizeof(buffer), nullptr, 0, nullptr, 0) != UNZ_OK)
                return false;
            if (info.size_filename >= sizeof(buffer))
                return false;
            name.assign(buffer, info.size_filename);
            return true;
        }
    }

    int fReadZipEntry(const std::string& archivePath, const std::string& entryName,
                      const char* password, MS_ZIP_DATA& out)
    {
        MS_ZIP_HANDLE zip(archivePath);
        if (!zip.file)
            return -1;
        int located = unzLocateFile(zip.file, entryName.c_str(), 1);
        if (located == UNZ_END_OF_LIST_OF_FILE)
            return -108;
        if (located != UNZ_OK)
            return -1;
        return fReadCurrentEntry(zip.file, password, out);
    }

    bool fListZipEntries(const std::string& archivePath, std::list<std::string>& out)
    {
        MS_ZIP_HANDLE zip(archivePath);
        if (!zip.file)
            return false;
        std::list<std::string> names;
        int step = unzGoToFirstFile(zip.file);
        while (step == UNZ_OK)
        {
            std::string name;
            if (!fCurrentName(zip.file, name))
                return false;
            names.push_back(name);
            step = unzGoToNextFile(zip.file);
        }
        if (step != UNZ_END_OF_LIST_OF_FILE)
            return false;
        out.splice(out.end(), names);
        return true;
    }

    int fReadAllZipEntries(const std::string& archivePath, const char* password,
                           const std::function<void(const std::string&, const MS_ZIP_DATA&)>& visit)
    {
        MS_ZIP_HANDLE zip(archivePath);
        if (!zip.file)
            return -1;
        int count = 0;
        for (int step = unzGoToFirstFile(zip.file); step == UNZ_OK; step = unzGoToNextFile(zip.file))
        {
            std::string name;
            MS_ZIP_DATA data;
            if (!fCurrentName(zip.file, name) || fReadCurrentEntry(zip.file, password, data) != 1)
                continue;
            visit(name, data);
            std::free(data.data);
            ++count;
        }
        return count;
    }

    int fTestZipArchive(const std::string& archivePath, const char* password)
    {
        MS_ZIP_HANDLE zip(archivePath);
        if (!zip.file)
            return -1000;
        if (unzGoToFirstFile(zip.file) != UNZ_OK)
            return -49;
        MS_ZIP_DATA data;
        if (fReadCurrentEntry(zip.file, password, data) != 1)
            return -1;
        std::free(data.data);
        return 0;
    }
}
