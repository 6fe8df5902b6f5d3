#include "engine/resources/MR_ZIP_CRYPT.h"

#include <zlib.h>

// minizip ships the PKWARE key schedule as static C functions in a header that
// still uses the "register" keyword; keep its warnings to this one file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wregister"
#define register
#include <minizip/crypt.h>
#undef register
#pragma GCC diagnostic pop

namespace MRV
{
    namespace
    {
        // crypt.h wants zlib's CRC table as unsigned long entries.
        struct MS_CRC_TABLE
        {
            unsigned long table[256];
            MS_CRC_TABLE()
            {
                const z_crc_t* source = get_crc_table();
                for (int i = 0; i < 256; ++i)
                    table[i] = source[i];
            }
        };

        const unsigned long* fCrcTable()
        {
            static const MS_CRC_TABLE crcTable;
            return crcTable.table;
        }
    }

    void fZipCryptInit(MS_ZIP_KEYS& keys, const char* password)
    {
        init_keys(password ? password : "", keys.keys, fCrcTable());
    }

    void fZipDecrypt(MS_ZIP_KEYS& keys, unsigned char* data, size_t size)
    {
        const unsigned long* table = fCrcTable();
        for (size_t i = 0; i < size; ++i)
        {
            int c = data[i];
            zdecode(keys.keys, table, c);
            data[i] = static_cast<unsigned char>(c);
        }
    }

    void fZipEncrypt(MS_ZIP_KEYS& keys, unsigned char* data, size_t size)
    {
        const unsigned long* table = fCrcTable();
        for (size_t i = 0; i < size; ++i)
        {
            int t = 0;
            data[i] = static_cast<unsigned char>(zencode(keys.keys, table, data[i], t));
        }
    }
}
