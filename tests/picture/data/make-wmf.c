// Writes quadrants-libuemf.wmf with libuemf, the library Inkscape exports
// WMF through: a placeable 4 x 2 inch picture of four coloured quadrants, a
// yellow circle in the middle and a line of text in the lower left quadrant.
//   cc make-wmf.c -o make-wmf -luemf && ./make-wmf quadrants-libuemf.wmf
#include <stdlib.h>
#include <uwmf.h>

static U_POINT16 P(int x, int y) {
    U_POINT16 p = {x, y};
    return p;
}

static U_RECT16 R(int l, int t, int r, int b) {
    U_RECT16 q = {l, t, r, b};
    return q;
}

// The final 1 lets libuemf free the record once it is appended, so a record must not be used after
// it was passed in here.
static void Add(WMFTRACK* wt, char* record) {
    wmf_append((U_METARECORD*)record, wt, 1);
}

int main(int argc, char** argv) {
    if (argc != 2) return 1;
    WMFTRACK* wt;
    WMFHANDLES* wh;
    wmf_start(argv[1], 4096, 4096, &wt);
    wmf_htable_create(128, 128, &wh);
    // The size is in inches. At the 1200 units per inch given to the header, 4 x 2 inches make the
    // 4800 x 2400 window extent set below.
    U_PAIRF* size = U_PAIRF_set(4.0f, 2.0f);
    wmf_header_append((U_METARECORD*)U_WMRHEADER_set(size, 1200), wt, 1);
    free(size);
    Add(wt, U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    Add(wt, U_WMRSETWINDOWORG_set(P(0, 0)));
    Add(wt, U_WMRSETWINDOWEXT_set(P(4800, 2400)));
    Add(wt, U_WMRSETBKMODE_set(U_TRANSPARENT));
    uint32_t pen;
    // A null pen draws no outline, so the quadrants meet without lines between them.
    Add(wt, wcreatepenindirect_set(&pen, wh, U_PEN_set(U_PS_NULL, 1, U_RGB(0, 0, 0))));
    Add(wt, wselectobject_set(pen, wh));
    const U_COLORREF colours[4] = {U_RGB(255, 0, 0), U_RGB(0, 255, 0), U_RGB(0, 0, 255),
                                   U_RGB(0, 255, 255)};
    for (int i = 0; i < 4; i++) {
        uint32_t brush;
        Add(wt, wcreatebrushindirect_set(&brush, wh, U_WLOGBRUSH_set(U_BS_SOLID, colours[i], 0)));
        Add(wt, wselectobject_set(brush, wh));
        // For i = 2 this gives x = 0 and y = 1200, the lower left quadrant.
        const int x = (i % 2) * 2400, y = (i / 2) * 1200;
        Add(wt, U_WMRRECTANGLE_set(R(x, y, x + 2400, y + 1200)));
        Add(wt, wdeleteobject_set(&brush, wh));
    }
    uint32_t outline, yellow, font;
    Add(wt, wcreatepenindirect_set(&outline, wh, U_PEN_set(U_PS_SOLID, 24, U_RGB(0, 0, 0))));
    Add(wt, wselectobject_set(outline, wh));
    Add(wt,
        wcreatebrushindirect_set(&yellow, wh, U_WLOGBRUSH_set(U_BS_SOLID, U_RGB(255, 255, 0), 0)));
    Add(wt, wselectobject_set(yellow, wh));
    // The box is 800 units wide and high around (2400, 1200), the centre of the window.
    Add(wt, U_WMRELLIPSE_set(R(2000, 800, 2800, 1600)));
    Add(wt, U_WMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
    // A negative height measures the characters themselves, without internal leading: 300 units
    // are a quarter inch. The weight 700 is bold.
    U_FONT* uf = U_FONT_set(-300, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    Add(wt, wcreatefontindirect_set(&font, wh, uf));
    free(uf);
    Add(wt, wselectobject_set(font, wh));
    Add(wt, U_WMRTEXTOUT_set(P(1500, 1950), "Vorb"));
    Add(wt, U_WMREOF_set());
    // This writes out the finished file, so it has to follow the end-of-file record and come
    // before the track is freed.
    wmf_finish(wt);
    wmf_free(&wt);
    wmf_htable_free(&wh);
    return 0;
}
