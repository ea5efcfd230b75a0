New object
numverts numfaces
3 1
Vertices:
0 0 0
2 0 0
0 1 0
end vertices
Faces:
1 2 3
end faces
Face normals:
0 0 1
end face normals
Vertex normals:
0 0 1
0 0 1
0 0 1
New Texture:
count
3 1
Texture vertices:
0 0 0
1 0 0
0 1 0
end
Texture faces:
1 2 3
