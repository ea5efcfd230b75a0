// A ".gms" model as data, with no OpenGL, and the reader of whole ".gms" files: frames of triangles
// with face and vertex normals, and one set of texture coordinates that every frame shares face for
// face. The program draws its models from this data (Mesh.h); walkthrough-model and the asset
// generator make it and write it (GmsWriter.h).
//
// The layout the reader takes: a line "New object" starts an object section, whose lines up to one
// reading "numverts numfaces" are skipped; then a row of the two counts, one ignored line, the
// vertices, two ignored lines, the faces (rows of three vertex numbers counted from 1), two ignored
// lines, the face normals, two ignored lines, the vertex normals. A line "New Texture:" starts a texture
// section: one ignored line, a row of the texture vertex and texture face counts, the line "Texture
// vertices:", the texture vertices (u, v, w), two ignored lines and the texture faces. Any other line
// between sections is passed over. Rows are read as GmsTextCursor.h says.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TVector3f { float X = 0, Y = 0, Z = 0; };
struct TFace { std::int32_t A = 0, B = 0, C = 0; };
// Drawing hands the triples to OpenGL as arrays of three.
static_assert(sizeof(TVector3f) == 3 * sizeof(float));

// One frame, as an object section gives it.
struct TGmsFrame {
    std::vector<TVector3f> Vertices;
    std::vector<TFace> Faces;            // zero-based indices into Vertices and VertexNormals
    std::vector<TVector3f> FaceNormals;
    std::vector<TVector3f> VertexNormals;
    std::int32_t VertexCount = 0;        // as read; a count of 0 or less leaves the arrays empty
    std::int32_t FaceCount = 0;
    float Extent = 0.0f;                 // 1 / the largest coordinate, counting from 0
};

// The texture coordinates of a model, as its last texture section gives them.
struct TGmsTexture {
    std::vector<TVector3f> TexVertices;  // u, v, w; drawing uses u and v
    std::vector<TFace> TexFaces;         // zero-based indices into TexVertices, face for face
    std::int32_t TexVertexCount = 0;
    std::int32_t TexFaceCount = 0;
    bool TexturePresent = false;
};

// Where a reader's messages go, one call a message: the program shows each in a message box, the model
// tool collects them for its report.
using TMessageSink = std::function<void(const std::string& Message)>;

// Reads the file FileName, handing each object section to AddFrame as a complete frame, in file order,
// and filling Texture from each texture section in turn (a later one replaces an earlier one). A
// texture section without its "Texture vertices:" line says "Texture not present!" to Messages and
// leaves the model untextured; the load goes on after it.
//
// The data keeps what drawing relies on: every face's vertices lie in its frame, and while
// TexturePresent is true every texture face's vertices lie in TexVertices and there is a texture face
// for every face of every frame handed over in this read. A file that breaks this raises
// EInvalidModel "Invalid model <file>: <what>", with the file and line as its place. Other errors:
// EInOutError for a file that cannot be opened ("File not found", ...) or a row that is not numbers
// ("Invalid numeric input"); EOutOfMemory "Out of memory" for a count above MaxGmsCount, a file above
// MaxGmsFileSize or memory that runs out. An error ends the read: the frames handed over before it
// stay with the caller, the frame being read is dropped, and Texture holds what its section had
// reached.
void ReadGmsFile(const std::string& FileName, const std::function<void(TGmsFrame&& Frame)>& AddFrame,
                 TGmsTexture& Texture, const TMessageSink& Messages);

// A whole model with its frames by value, for programs that read or write models without drawing
// them.
struct TGmsModel : TGmsTexture {
    std::vector<TGmsFrame> Frames;

    // Frames become the file's frames, one for every object section, as ReadGmsFile reads them.
    void LoadFromFile(const std::string& FileName, const TMessageSink& Messages);
};
